/*
 * Parks a loaded worker while no drop-off can take its goods, and asks the location again on each
 * tick. OnStart either sets markedToExit, which makes the next OnUpdate succeed, or stores the
 * point's location and holder together for Release to use.
 */
#include "game/characters/tasks/GoToWaitingPoint.h"

namespace Brightwell::HarborFalcon::Tasks {

void GoToWaitingPoint::OnStart(engine::BehaviorContext& ctx) {
    markedToExit = false;
    // A point still held from an earlier run goes back before another is assigned.
    Release();
    WorkerBehavior* w = CacheWorker(ctx);
    GameplayLayerBehavior* layer = Layer();
    if (!w || !layer || layer->HasAvailableExtractor(w)) {
        markedToExit = true;
        return;
    }
    engine::Transform* point = layer->AssignWorkerWaitingPoint(w);
    if (!point) {
        markedToExit = true;
        return;
    }
    holdsPoint = true;
    pointLayer = layer;
    pointHolder = w;
    w->GoTo(point->Position());
}

engine::TaskStatus GoToWaitingPoint::OnUpdate(engine::BehaviorContext&) {
    if (markedToExit) return engine::TaskStatus::Success;
    WorkerBehavior* w = Worker();
    GameplayLayerBehavior* layer = Layer();
    if (!w || !layer) return engine::TaskStatus::Failure;
    if (!layer->HasAvailableExtractor(w)) return engine::TaskStatus::Running;
    Release();
    return engine::TaskStatus::Success;
}

void GoToWaitingPoint::Release() {
    // OnUpdate, OnEnd and the destructor can all arrive here for the same point; the flag lets
    // just the first of them return it.
    if (!holdsPoint) return;
    holdsPoint = false;
    if (GameplayLayerBehavior* layer = pointLayer.Get()) layer->ReleaseWorkerWaitingPoint(pointHolder.Get());
    pointLayer = nullptr;
    pointHolder = nullptr;
}

}  // namespace Brightwell::HarborFalcon::Tasks
