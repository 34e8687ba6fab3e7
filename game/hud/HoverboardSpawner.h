#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/HoverboardSave.h"
#include "game/characters/HoverboardSettings.h"
#include "game/progression/IHoverboardPause.h"

namespace Brightwell::HarborFalcon {

class HoverboardRVBehavior;

// The main screen's plate that counts a ride down; it slides in from the left edge.
class HoverboardCountdownBehavior final : public engine::Component {
public:
    static constexpr float SHOWN_X = 50.0f;
    static constexpr float HIDDEN_X = -350.0f;
    static constexpr float SLIDE_TIME = 0.3f;

    engine::Ref<engine::Text> text;

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }

    void Awake() override;
    void OnDestroy() override;
    void Show();
    void Hide();
    void UpdateCountdown(std::int32_t seconds);
    bool IsShown() const { return shown; }
    std::string Text() const;

    // 42 -> "00:42", 180 -> "03:00".
    static std::string Format(std::int32_t seconds);

private:
    void SlideTo(float x);

    engine::Ref<engine::RectTransform> rect;
    std::shared_ptr<TweenCase> rectTween;
    bool shown = false;
};

// Times the hoverboard pickup and runs the ride. Once offers may show, it asks every
// waitBeforeAskAgainInterval seconds and shows the pickup at the hoverboard point nearest to
// the player with spawnChance; an untaken pickup goes after rewardActiveDuration. A ride lasts
// hoverboardDuration seconds with the main screen's countdown plate, then the board goes and
// the asking starts again. The ride is saved ("Hoverboard"): a restart resumes it with its
// seconds. Infinite mode (the weekly pass) keeps the board without a timer; then only the
// shop's switch puts it on and off.
//
// The ride and the offers after it are one flat loop, so however many offers and rides a
// session sees, one routine runs at a time and none waits inside another.
class HoverboardSpawner final : public engine::Component, public IHoverboardPause {
public:
    static constexpr std::uint32_t RANDOM_SEED = 0x40BE4B0Du;

    engine::AssetRef<HoverboardSettings> settings;

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The pickup's reward: a timed ride (the pickup has put the player on the board already).
    void ActivateHoverboard(bool tutorial);
    // The weekly pass: the board for good.
    static void EnableInfiniteMode();
    // The shop's switch, only in infinite mode.
    static void ActivateInfiniteHoverboard();
    static void DisableInfiniteHoverboard();
    // Infinite mode follows the weekly pass: on while it lasts, off when it runs out; the board
    // itself follows the shop's switch.
    void FollowWeeklyPass();
    static bool IsInifiteModeEnabled();
    static bool IsActive();
    // Developer console: the pickup at once (as a tutorial again).
    static void DevSpawnRV();
    void TestSpawnRV();

    bool IsOnHoverboard() const { return save && save->isActive; }
    std::int32_t SecondsLeft() const { return save ? save->timeLeft : 0; }
    void SetSecondsLeft(std::int32_t seconds) {
        if (save) save->timeLeft = seconds;
    }
    HoverboardRVBehavior* Pickup() const;
    bool IsPickupShown() const;
    HoverboardCountdownBehavior* Countdown() const { return countdown.Get(); }
    // How many offer or ride loops are running: never more than one.
    int RunningLoops() const { return runningLoops; }

    // IHoverboardPause: set during a level-up, a tutorial camera focus and fishing; no timing
    // reads it.
    void SetHoverboardPaused(bool paused) override { isPaused = paused; }
    static bool IsPaused() { return isPaused; }

    static HoverboardSpawner* Instance() { return instance; }
    static void ResetState();

private:
    struct LoopCount {
        explicit LoopCount(int& n) : count(n) { ++count; }
        ~LoopCount() { --count; }
        int& count;
    };

    engine::Routine StartUp();
    // The ride's countdown while one is saved as running, then the offers for good.
    engine::Routine Cycle();
    void Run(engine::Routine routine);
    void StopRunning();
    void ShowPickup();
    void HidePickup();
    bool OffersEnabled() const;

    static inline HoverboardSpawner* instance = nullptr;
    static inline bool isPaused = false;

    engine::Ref<engine::GameObject> hoverboardRV;
    std::shared_ptr<HoverboardSave> save;
    engine::Ref<HoverboardCountdownBehavior> countdown;
    engine::RoutineHandle running;
    bool started = false;
    int runningLoops = 0;
    // The pickup's own draws, apart from the port's random stream.
    engine::RandomGenerator random{RANDOM_SEED};
};

// The hoverboard's and the worker rush's components.
void RegisterHoverboardAndRushComponents();

}  // namespace Brightwell::HarborFalcon
