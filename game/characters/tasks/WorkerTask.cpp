/*
 * Gives the tasks their worker and location, and ties an event subscription to its owner's life.
 * Workers and locations are held as references, so each use checks for null first.
 */
#include "game/characters/tasks/WorkerTask.h"

namespace Brightwell::HarborFalcon::Tasks {

WorkerBehavior* WorkerTask::CacheWorker(engine::BehaviorContext& ctx) {
    const SharedWorkerBehavior* shared = workerBehavior.Get(ctx);
    worker = shared ? shared->Get() : nullptr;
    return worker.Get();
}

// Asked of the worker on each call, so the answer follows a worker that changes location mid-task.
GameplayLayerBehavior* WorkerTask::Layer() const {
    const WorkerBehavior* w = worker.Get();
    return w ? w->GameplayLayer() : nullptr;
}

void PileExtractorSubscription::Subscribe(GameplayLayerBehavior* target,
                                          SimplePileExtractorCallback::Function callback) {
    // The old handle must be removed from its own location before both are overwritten.
    Reset();
    if (!target) return;
    layer = target;
    handle = target->OnPileExtractorChanged.Add(std::move(callback));
}

void PileExtractorSubscription::Reset() {
    if (GameplayLayerBehavior* l = layer.Get(); l && handle) l->OnPileExtractorChanged.Remove(handle);
    handle = 0;
    layer = nullptr;
}

}  // namespace Brightwell::HarborFalcon::Tasks
