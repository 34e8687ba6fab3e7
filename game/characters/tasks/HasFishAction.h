/*
 * A one-tick check on the worker cached at the task's start, so OnStart has to run before
 * OnUpdate.
 */
#pragma once

#include "game/characters/tasks/WorkerTask.h"

namespace Brightwell::HarborFalcon::Tasks {

// Condition: the worker carries something.
class HasFishAction : public WorkerTask {
public:
    void OnStart(engine::BehaviorContext& ctx) override { CacheWorker(ctx); }
    engine::TaskStatus OnUpdate(engine::BehaviorContext& ctx) override;
};

}  // namespace Brightwell::HarborFalcon::Tasks
