#pragma once

#include "game/characters/tasks/WorkerTask.h"

namespace Brightwell::HarborFalcon::Tasks {

// Is there something to fetch? Succeeds while an empty-handed worker's source pick-up zone is
// open and holds goods; fails otherwise, and the tree looks again next pass.
class WaitForShipAction : public WorkerTask {
public:
    void OnStart(engine::BehaviorContext& ctx) override { CacheWorker(ctx); }
    engine::TaskStatus OnUpdate(engine::BehaviorContext& ctx) override;
};

}  // namespace Brightwell::HarborFalcon::Tasks
