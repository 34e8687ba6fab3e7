#include "game/characters/tasks/GoCarAction.h"

#include "engine/core/GameObject.h"

namespace Brightwell::HarborFalcon::Tasks {

void GoCarAction::OnStart(engine::BehaviorContext& ctx) {
    target = nullptr;
    firstFrame = true;
    WorkerBehavior* w = CacheWorker(ctx);
    if (w) GoToTarget(w->TargetExtractor());
}

void GoCarAction::GoToTarget(EntityStorageExtractorBehavior* zone) {
    target = zone;
    firstFrame = true;
    if (WorkerBehavior* w = Worker(); w && zone) w->GoToZone(*zone);
}

bool GoCarAction::NeedsNewTarget(const WorkerBehavior& w) const {
    EntityStorageExtractorBehavior* zone = target.Get();
    if (!zone || zone->IsFull() || !zone->IsActiveAndEnabled()) return true;
    // Stopped short of the zone (the agent ended its path outside the box).
    return !firstFrame && w.RemainingDistance() < ARRIVED_DISTANCE &&
           !zone->IsPointInside(w.GetTransform()->Position());
}

engine::TaskStatus GoCarAction::OnUpdate(engine::BehaviorContext&) {
    WorkerBehavior* w = Worker();
    GameplayLayerBehavior* layer = Layer();
    EntityStorageBehavior* stack = w ? w->Storage() : nullptr;
    if (!stack || !layer) return engine::TaskStatus::Failure;
    if (stack->IsEmpty()) {
        stack->ResetStorageCapacity();
        return engine::TaskStatus::Success;
    }
    if (!layer->HasAvailableExtractor(w)) {
        if (WorkerTypes::IsWaiterWorker(w->Type()) && w->CurrentLoop() == WorkerLoop::First) {
            stack->Clear();
            return engine::TaskStatus::Success;
        }
        return engine::TaskStatus::Failure;
    }
    const float remaining = w->RemainingDistance();
    if (stack->IsLocked() && remaining < w->storageUnlockDistance) stack->UnlockStorage();
    if (!stack->IsLocked() && remaining > w->storageUnlockDistance) stack->LockStorage();
    if (NeedsNewTarget(*w)) {
        EntityStorageExtractorBehavior* next = w->TargetExtractor();
        // Stopped outside the zone that is still the best: another point of it, or the worker
        // would stand there for good.
        if (next != target.Get() || (next && w->StoppedOutside(*next, ARRIVED_DISTANCE))) {
            // The next tick is the new path's first: its remaining distance is not known yet.
            GoToTarget(next);
            return engine::TaskStatus::Running;
        }
    }
    firstFrame = false;
    return engine::TaskStatus::Running;
}

}  // namespace Brightwell::HarborFalcon::Tasks
