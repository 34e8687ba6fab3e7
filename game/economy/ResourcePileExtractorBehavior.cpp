/*
 * Moves items from the source storage to a visiting stack, at most one per beat. The two checks
 * compare the stack's room and wanted type with the source, and WithdrawCoroutine starts the
 * PickUp loop. That loop ends when the stack is gone or full.
 */
#include "game/economy/ResourcePileExtractorBehavior.h"

namespace Brightwell::HarborFalcon {

bool ResourcePileExtractorBehavior::IsStorageAvailable(EntityStorageBehavior* otherStorage) {
    return otherStorage && !otherStorage->IsFull();
}

bool ResourcePileExtractorBehavior::IsRequiredResourceCheckPassed(EntityStorageBehavior* otherStorage) {
    const AbstractStorage* source = sourceStorage.Get();
    // With either side missing there is nothing to compare, so the check passes.
    if (!source || !otherStorage) return true;
    const ResourceType wanted = otherStorage->RequiredResource();
    return wanted == ResourceType::None || wanted == source->RequiredResource();
}

ResourceType ResourcePileExtractorBehavior::StorageResourceType() const {
    const AbstractStorage* source = sourceStorage.Get();
    return source ? source->RequiredResource() : ResourceType::None;
}

engine::Routine ResourcePileExtractorBehavior::WithdrawCoroutine(EntityStorageBehavior* otherStorage) {
    return PickUp(engine::Ref<EntityStorageBehavior>(otherStorage));
}

// Holds the stack by reference wrapper and fetches it again on each pass, because it can be
// destroyed while the routine is suspended.
engine::Routine ResourcePileExtractorBehavior::PickUp(engine::Ref<EntityStorageBehavior> otherStorage) {
    Beat beat = StartBeat();
    bool afterLockWait = false;
    while (true) {
        EntityStorageBehavior* stack = otherStorage.Get();
        if (!stack) co_return;
        // Right after waiting out a lock the stack gets one more tick even when full.
        if (!afterLockWait && stack->IsFull()) co_return;
        afterLockWait = false;
        if (stack->IsLocked()) {
            co_await engine::Wait::NextFrame();
            Resync(beat);
            afterLockWait = true;
            continue;
        }
        // Cleared for each beat and set again only after a delivery succeeds, so a beat that moved
        // nothing is not reported as a spend.
        beat.hasSpend = false;
        AbstractStorage* source = sourceStorage.Get();
        if (IsAvailable() && !stack->IsFull() && !IsEmpty()) {
            if (ResourceBehavior* item = source->WithdrawFromTop()) {
                if (Deliver(item, stack, source)) {
                    InvokeOnExtracted(item);
                    if (IntVariable* counted = extractedAmountVariable.Get()) counted->Increment();
                    beat.hasSpend = true;
                }
            }
        }
        // Awaited even when nothing moved: an empty source does not end the routine, which keeps
        // waiting for new items.
        co_await Tick(beat);
        AfterTick(beat);
    }
}

}  // namespace Brightwell::HarborFalcon
