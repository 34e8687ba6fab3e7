#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/characters/WorkerType.h"
#include "game/hud/ObjectRV.h"

namespace Brightwell::HarborFalcon {

class PierBehavior;
class ResourceData;
class WorkerBehavior;

// A dock's worker rush: extra workers dance by the offer; a watched video (from the offer's
// panel or the main screen's rush button) sends them to work for effectDuration seconds while
// the dock refills its ship's hold and speeds its stations up. Then they walk back, dance
// again, and the offer can be taken once more.
class WorkersRushBehavior final : public ObjectRV {
public:
    static constexpr const char* TITLE = "WORKER RUSH";
    static constexpr const char* TIMER_PREFIX = "勇敢打工人 ";
    static constexpr const char* TIMER_SUFFIX = "秒";
    // Set to 1 the first time a rush is set up, never cleared.
    static constexpr const char* STATE_PREFERENCE = "UPDATE_DAGONGREN_STATE";
    static constexpr const char* MOVING_TRIGGER = "Moving";
    static constexpr const char* DANCING_TRIGGER = "Dancing";
    static constexpr float WORKER_RADIUS = 0.2f;
    static constexpr float WORKER_SPEED = 18.0f;
    static constexpr int TIMER_FRAMES = 7;  // the label is redrawn every 7 frames

    // Authored.
    float effectDuration = 60.0f;       // seconds of work
    std::int32_t requiredTutorial = 0;  // the tutorial to wait for; 0 none
    engine::Ref<engine::GameObject> timerCanvas;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Collider> trigger;
    std::vector<WorkerType> workerTypes;  // one per extra worker
    std::vector<engine::Ref<engine::Transform>> workersPositions;

    template <class V>
    void Fields(V& v) {
        ObjectRV::Fields(v);
        v("effectDuration", effectDuration);
        v("requiredTutorial", requiredTutorial);
        v("timerCanvas", timerCanvas);
        v("timerText", timerText);
        v("trigger", trigger);
        v("workerTypes", workerTypes);
        v("workersPositions", workersPositions);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Once, when the open dock's navigation mesh is in place.
    void Init(PierBehavior& pier);
    void OnRewardGranted() override;
    // Does nothing while a rush runs or its workers walk back.
    void Activate();
    void StopWorkersRush();
    // The dock's fish changed: the extra dock workers carry the new one.
    void OnResourceUpdate(const ResourceData* newResource);

    bool IsActive() const { return isActive; }
    bool IsInitialized() const { return isInitialized; }
    PierBehavior* Pier() const { return pier.Get(); }
    engine::Collider* Trigger() const { return trigger.Get(); }
    bool IsOffered() const;
    std::vector<WorkerBehavior*> Workers() const;

    // The rush on the dock's `workersRush` object, or null.
    static WorkersRushBehavior* Of(const PierBehavior& pier);
    // Every rush in the running world.
    static std::vector<WorkersRushBehavior*> All();

private:
    engine::Routine SetUp();
    engine::Routine Timer();
    void OnWorkerArrived();
    void PlaceAndDance(std::size_t i, WorkerBehavior& worker);
    void SetTriggerEnabled(bool enabled);
    void ShowInfo(bool shown);

    engine::Ref<PierBehavior> pier;
    std::vector<engine::Ref<WorkerBehavior>> workers;
    bool isInitialized = false;
    bool isActive = false;
    engine::RoutineHandle timerRoutine;
};

// Answers the docks' questions about their rush. Registered while any rush exists.
void InstallWorkersRushAnswer();

}  // namespace Brightwell::HarborFalcon
