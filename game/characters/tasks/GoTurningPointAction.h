#pragma once

#include "game/characters/tasks/WorkerTask.h"

namespace Brightwell::HarborFalcon::Tasks {

// An empty-handed worker walks into the source's turning zone (by the moored ship) and waits
// there; a new ship sends it to a fresh point. Fails at once for a worker who carries goods.
class GoTurningPointAction : public WorkerTask {
public:
    void OnStart(engine::BehaviorContext& ctx) override;
    engine::TaskStatus OnUpdate(engine::BehaviorContext& ctx) override;
    void OnEnd(engine::BehaviorContext& ctx) override;

private:
    void Decide();

    bool isInside = false;
    bool hasFish = false;
    PileExtractorSubscription subscription;
};

}  // namespace Brightwell::HarborFalcon::Tasks
