/*
 * Walks the worker to the source zone and watches its stack fill. OnStart prepares the stack,
 * picks the zone and subscribes to zone changes. OnUpdate moves no items itself and judges
 * progress from the stack's count. The first arrival sets isReached, so the capacity limit is
 * applied once per run.
 */
#include "game/characters/tasks/PickUpFishAction.h"

namespace Brightwell::HarborFalcon::Tasks {

void PickUpFishAction::OnStart(engine::BehaviorContext& ctx) {
    isReached = false;
    markedToExit = false;
    zone = nullptr;
    WorkerBehavior* w = CacheWorker(ctx);
    GameplayLayerBehavior* layer = Layer();
    EntityStorageBehavior* stack = w ? w->Storage() : nullptr;
    if (!stack || !layer) {
        markedToExit = true;
        return;
    }
    startCount = stack->Count();
    // GoCarAction may have left the stack locked and an earlier trip may have left it capped; an
    // old cap could make it read as full too early.
    stack->ResetStorageCapacity();
    stack->UnlockStorage();
    zone = layer->GetSourcePileExtractor(w);
    ResourcePileExtractorBehavior* z = zone.Get();
    if (!z || z->IsEmpty() || !z->IsAvailable()) {
        markedToExit = true;
        return;
    }
    subscription.Subscribe(layer, [this](ResourcePileExtractorBehavior* newZone) { OnZoneChanged(newZone); });
    w->GoToZone(*z);
}

// A null zone gives no new walk, and the next OnUpdate fails on it.
void PickUpFishAction::OnZoneChanged(ResourcePileExtractorBehavior* newZone) {
    zone = newZone;
    if (WorkerBehavior* w = Worker(); w && newZone) w->GoToZone(*newZone);
}

engine::TaskStatus PickUpFishAction::OnUpdate(engine::BehaviorContext&) {
    WorkerBehavior* w = Worker();
    EntityStorageBehavior* stack = w ? w->Storage() : nullptr;
    ResourcePileExtractorBehavior* z = zone.Get();
    if (markedToExit || !stack || !z || z->IsEmpty()) return engine::TaskStatus::Failure;
    if (stack->IsFull()) return engine::TaskStatus::Success;
    if (isReached) return engine::TaskStatus::Running;
    // The worker may start with goods, so the count is compared with the starting one: from 2, a
    // count of 2 means nothing has come yet and 3 means loading has begun.
    if (stack->Count() == startCount) {
        // Nothing comes to a worker that stopped outside the zone: another point of it.
        if (w->StoppedOutside(*z, ARRIVED_DISTANCE)) w->GoToZone(*z);
        return engine::TaskStatus::Running;
    }
    // The first item is in: take only what the destination still asks for.
    isReached = true;
    if (GameplayLayerBehavior* layer = Layer()) {
        const std::int32_t limit = layer->GetTargetRequirementLimit(w);
        // A limit of zero or less sets no cap, and the stack keeps its reset capacity.
        if (limit > 0) stack->LimitStorageCapacity(limit);
    }
    return engine::TaskStatus::Running;
}

void PickUpFishAction::OnEnd(engine::BehaviorContext&) { subscription.Reset(); }

}  // namespace Brightwell::HarborFalcon::Tasks
