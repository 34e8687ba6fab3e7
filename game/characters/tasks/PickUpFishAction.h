#pragma once

#include "engine/core/Object.h"
#include "game/characters/tasks/WorkerTask.h"

namespace Brightwell::HarborFalcon::Tasks {

// Fetches a load at the source pick-up zone: walks in and waits while the zone fills the stack.
// Once the first item has arrived the stack is capped at what the destination still needs, so
// the worker takes no more. Succeeds with a full (or capped) stack; fails when the zone is gone
// or empty. A worker that stopped outside the zone is sent to another point of it.
class PickUpFishAction : public WorkerTask {
public:
    // Below this remaining path the worker has arrived.
    static constexpr float ARRIVED_DISTANCE = 0.05f;

    void OnStart(engine::BehaviorContext& ctx) override;
    engine::TaskStatus OnUpdate(engine::BehaviorContext& ctx) override;
    void OnEnd(engine::BehaviorContext& ctx) override;

    ResourcePileExtractorBehavior* Zone() const { return zone.Get(); }

private:
    void OnZoneChanged(ResourcePileExtractorBehavior* newZone);

    bool isReached = false;
    bool markedToExit = false;
    int startCount = 0;
    engine::Ref<ResourcePileExtractorBehavior> zone;
    PileExtractorSubscription subscription;
};

}  // namespace Brightwell::HarborFalcon::Tasks
