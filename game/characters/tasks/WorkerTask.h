#pragma once

#include <string>

#include "engine/ai/BehaviorTask.h"
#include "engine/core/Object.h"
#include "game/characters/GameplayLayerBehavior.h"
#include "game/characters/WorkerBehavior.h"
#include "game/characters/tasks/SharedWorkerBehavior.h"

namespace Brightwell::HarborFalcon::Tasks {

// Base of the workers' tree tasks: the worker comes from the tree's shared slot (named by the
// "workerBehavior" parameter, "worker" when left out) and is kept from the task's start.
class WorkerTask : public engine::BehaviorTask {
public:
    engine::SharedVar<SharedWorkerBehavior> workerBehavior{std::string(WorkerBehavior::SHARED_WORKER_NAME)};

    template <class V>
    void Fields(V& v) {
        v("workerBehavior", workerBehavior, engine::BehaviorParam::Optional);
    }

protected:
    // Reads the shared slot into `worker`; null when the slot holds no worker.
    WorkerBehavior* CacheWorker(engine::BehaviorContext& ctx);
    WorkerBehavior* Worker() const { return worker.Get(); }
    GameplayLayerBehavior* Layer() const;

    engine::Ref<WorkerBehavior> worker;
};

// A subscription to a location's "new source pick-up zone" event that ends with its owner, so a
// task thrown away mid-run leaves no call into freed memory behind.
class PileExtractorSubscription {
public:
    PileExtractorSubscription() = default;
    PileExtractorSubscription(const PileExtractorSubscription&) = delete;
    PileExtractorSubscription& operator=(const PileExtractorSubscription&) = delete;
    ~PileExtractorSubscription() { Reset(); }

    void Subscribe(GameplayLayerBehavior* layer, SimplePileExtractorCallback::Function callback);
    void Reset();
    bool IsSubscribed() const { return handle != 0; }

private:
    engine::Ref<GameplayLayerBehavior> layer;
    SimplePileExtractorCallback::Handle handle = 0;
};

}  // namespace Brightwell::HarborFalcon::Tasks
