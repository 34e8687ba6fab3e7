#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/tasks/WorkerTask.h"

namespace Brightwell::HarborFalcon::Tasks {

// A worker waiting to be hired: plays idle animations now and then, and waves while the player is
// near. Succeeds once the worker is hired (state Working), at once for a worker already working.
class IdleAction : public WorkerTask {
public:
    static constexpr const char* SHOULD_WAVE_BOOL = "Should wave";
    static constexpr const char* WAITING_IDLE_TRIGGER = "Waiting Idle";
    // The instant animations by draw; the last two are the waves.
    static constexpr std::array<const char*, 5> INSTANT_ANIMATIONS = {"Happy Waiting Idle", "Sad Waiting Idle",
                                                                      "Offencive Waiting Idle", "Waving 1", "Waving 2"};
    static constexpr std::int32_t FIRST_WAVE = 3;
    static constexpr float TIMER_MIN = 2.0f;
    static constexpr float TIMER_MAX = 15.0f;

    // Ground-plane distance within which the player counts as near.
    float PLAYER_CLOSE_DISTANCE = 15.0f;

    ~IdleAction() override { StopListening(); }

    template <class V>
    void Fields(V& v) {
        WorkerTask::Fields(v);
        v("PLAYER_CLOSE_DISTANCE", PLAYER_CLOSE_DISTANCE, engine::BehaviorParam::Optional);
    }

    void OnStart(engine::BehaviorContext& ctx) override;
    engine::TaskStatus OnUpdate(engine::BehaviorContext& ctx) override;
    void OnEnd(engine::BehaviorContext&) override { StopListening(); }

    // The index into INSTANT_ANIMATIONS of the last one played; -1 before any.
    std::int32_t LastInstantAnimation() const { return lastInstantAnimation; }
    bool IsPlayerClose() const { return isClose; }
    bool IsTimerRunning() const { return timer && timer->isActive; }

private:
    bool PlayerIsClose() const;
    void SetShouldWave(bool wave);
    void PlayInstantAnimation();
    void RestartTimer();
    void KillTimer();
    void StopListening();

    bool isClose = false;
    std::int32_t lastInstantAnimation = -1;
    std::shared_ptr<TweenCase> timer;
    engine::Ref<WorkerBehavior> listenedWorker;
    SimpleCallback::Handle idleEndedHandle = 0;
};

}  // namespace Brightwell::HarborFalcon::Tasks
