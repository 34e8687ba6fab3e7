#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/characters/tasks/WorkerTask.h"

namespace Brightwell::HarborFalcon::Tasks {

// A loaded worker whose location has no destination able to take goods parks at a waiting point
// until one can. Succeeds at once when a destination is free or every waiting point is taken.
// The point is given back however the task ends, an abort included.
class GoToWaitingPoint : public WorkerTask {
public:
    ~GoToWaitingPoint() override { Release(); }

    void OnStart(engine::BehaviorContext& ctx) override;
    engine::TaskStatus OnUpdate(engine::BehaviorContext& ctx) override;
    void OnEnd(engine::BehaviorContext&) override { Release(); }

    bool HoldsPoint() const { return holdsPoint; }

private:
    void Release();

    bool markedToExit = false;
    bool holdsPoint = false;
    // Where the point was taken: the worker may have moved on to another location by the end.
    engine::Ref<GameplayLayerBehavior> pointLayer;
    engine::Ref<WorkerBehavior> pointHolder;
};

}  // namespace Brightwell::HarborFalcon::Tasks
