#pragma once

#include "engine/core/Object.h"
#include "game/characters/tasks/WorkerTask.h"

namespace Brightwell::HarborFalcon::Tasks {

// Delivers the load to the location's best drop-off zone. The stack stays locked on the way and
// opens only within the worker's unlock distance of the end of its path, so items leave it only
// at the destination. A new target is chosen when the current one fills up, goes away, or the
// worker has stopped outside it. Succeeds once the stack is empty; with no destination able to
// take goods a waiter on its first loop drops the load and succeeds, anyone else fails.
class GoCarAction : public WorkerTask {
public:
    // Below this remaining path the worker has arrived.
    static constexpr float ARRIVED_DISTANCE = 0.05f;

    void OnStart(engine::BehaviorContext& ctx) override;
    engine::TaskStatus OnUpdate(engine::BehaviorContext& ctx) override;

    EntityStorageExtractorBehavior* Target() const { return target.Get(); }

private:
    void GoToTarget(EntityStorageExtractorBehavior* zone);
    bool NeedsNewTarget(const WorkerBehavior& w) const;

    engine::Ref<EntityStorageExtractorBehavior> target;
    bool firstFrame = true;
};

}  // namespace Brightwell::HarborFalcon::Tasks
