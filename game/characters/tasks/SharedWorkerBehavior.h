#pragma once

#include "engine/core/Object.h"
#include "game/characters/WorkerBehavior.h"

namespace Brightwell::HarborFalcon {

// The value of a worker tree's shared slot: the worker running the tree. A reference, so a slot
// that outlives its worker reads null instead of dangling.
struct SharedWorkerBehavior {
    engine::Ref<WorkerBehavior> value;

    SharedWorkerBehavior() = default;
    SharedWorkerBehavior(WorkerBehavior* worker) : value(worker) {}

    WorkerBehavior* Get() const { return value.Get(); }
};

}  // namespace Brightwell::HarborFalcon
