/*
 * Keeps a pile's items in slots whose rest poses come from the positions data, and fills them in
 * order through nextAvailableSlotId. Awake builds the slots, so it has to run before anything is
 * stored. Store flies an item towards its slot, while StoreInstant places it there at once; both
 * then report the new count and, when it applies, that the pile is filled. FillRoutine feeds
 * batches through StoreInstant over several frames, and Clear empties the slots and stops it.
 */
#include "game/economy/ChaoticPileAbstract.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/economy/ResourceManager.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void ChaoticPileAbstract::Awake() {
    StorageBehavior::Awake();
    SetShmiak(shmiakAuthored);
    slots.clear();
    if (const ChaoticPilePositionsData* positions = positionData.Get()) {
        slots.reserve(positions->resourcePositions.size());
        for (const ResourcePosition& p : positions->resourcePositions) {
            auto slot = std::make_shared<Slot>();
            slot->SetRestPose(p.localPos, p.localRotation);
            slots.push_back(std::move(slot));
        }
    } else {
        engine::Log::ErrorF("[Chaotic Pile]: '{}' has no positions data; it holds nothing.", GetGameObject()->Name());
    }
    nextAvailableSlotId = 0;
    maxSize = static_cast<int>(slots.size());
}

// Storing indexes the slots directly, so the limit may not exceed their number: with 20 slots, 50
// becomes 20 and -1 becomes 0. Items already stored above a lowered limit are not removed.
void ChaoticPileAbstract::SetMaxSize(int count) { maxSize = std::clamp(count, 0, static_cast<int>(slots.size())); }

bool ChaoticPileAbstract::Store(ResourceBehavior* item) {
    if (IsFull()) return false;
    if (IsMissing(item)) return false;
    const SlotPtr& slot = slots[static_cast<size_t>(nextAvailableSlotId)];
    slot->item = item;
    slot->isStill = true;
    item->ParentUnderPool();
    // The index moves on before the flight and the callbacks, so code they call finds this slot
    // already taken.
    ++nextAvailableSlotId;
    StartFlight(slot);
    InvokeOnCountChanged();
    if (IsFull()) InvokeOnFilled();
    return true;
}

// Raises no events, so that a batch can report once at its end. Callers must rule out missing
// items first, since the item is used unchecked.
bool ChaoticPileAbstract::PlaceInstant(ResourceBehavior* item) {
    if (IsFull()) return false;
    Slot& slot = *slots[static_cast<size_t>(nextAvailableSlotId)];
    slot.item = item;
    slot.isStill = false;
    engine::Transform* t = item->GetTransform();
    t->SetParent(GetTransform(), false);
    // The slot's pose is relative to the pile, so it is set after the parenting.
    t->SetLocalPosition(slot.initialLocalPos);
    t->SetLocalRotation(slot.initialLocalRotation);
    t->SetLocalScale(Vector3::One());
    ++nextAvailableSlotId;
    return true;
}

bool ChaoticPileAbstract::StoreInstant(ResourceBehavior* item) {
    if (IsFull()) return false;
    if (IsMissing(item)) return false;
    PlaceInstant(item);
    InvokeOnCountChanged();
    if (IsFull()) InvokeOnFilled();
    return true;
}

// True means the pile had room at the start, not that all items went in: with 2 free places and 5
// valid items, the first 2 are placed and the other 3 are left untouched.
bool ChaoticPileAbstract::StoreInstant(const std::vector<ResourceBehavior*>& items) {
    if (IsFull()) return false;
    for (ResourceBehavior* item : items) {
        if (IsMissing(item)) continue;
        if (!PlaceInstant(item) || IsFull()) break;
    }
    InvokeOnCountChanged();
    if (IsFull()) InvokeOnFilled();
    return true;
}

ResourceBehavior* ChaoticPileAbstract::ReleaseSlot(Slot& slot) {
    ResourceBehavior* item = slot.Item();
    // A flight or pop left running would go on moving an item that has left the slot. The index is
    // not lowered here; that is up to the caller, as in Clear.
    DropFlight(&slot);
    DropPop(&slot);
    slot.item = nullptr;
    if (item) item->ParentUnderPool();
    return item;
}

void ChaoticPileAbstract::SwapResources(ResourceType newResource, ResourceType prevResource) {
    for (const SlotPtr& slot : slots)
        if (const ResourceBehavior* item = slot->Item(); item && item->Type() == prevResource)
            SwapSlotItem(slot, newResource);
}

int ChaoticPileAbstract::CountType(ResourceType type) const {
    int n = 0;
    for (const SlotPtr& slot : slots)
        if (const ResourceBehavior* item = slot->Item(); item && item->Type() == type) ++n;
    return n;
}

void ChaoticPileAbstract::Fill(ResourceType type) {
    // A fill under way wins: a second call is ignored, even for another type.
    if (fillRoutine.IsRunning()) return;
    fillRoutine = StartRoutine(FillRoutine(type));
}

engine::Routine ChaoticPileAbstract::FillRoutine(ResourceType type) {
    requiredResource = type;
    while (!IsFull() && !shouldStopFill) {
        // The batch never exceeds the free places, so with 3 left at most 3 items are requested
        // and none is left without a slot.
        std::vector<ResourceBehavior*> batch =
            ResourceManager::GetResources(type, std::min(kFillBatch, Capacity() - Count()));
        // No items of that type exist: waiting would not bring any.
        if (batch.empty()) break;
        StoreInstant(batch);
        // One batch a frame spreads the work, and a pile that has just filled ends the routine
        // without another wait.
        if (!IsFull()) co_await engine::Wait::NextFrame();
    }
    fillRoutine = {};
    // The stop request is used up here; left set, it would end the next fill before its first
    // batch.
    shouldStopFill = false;
}

void ChaoticPileAbstract::Clear() {
    ReleaseSlots(slots);
    nextAvailableSlotId = 0;
    // A running fill would put items back on a later frame. Stopping it skips its own closing
    // steps, so the handle and flag are reset here.
    if (fillRoutine.IsRunning()) StopRoutine(fillRoutine);
    fillRoutine = {};
    shouldStopFill = false;
    InvokeOnCountChanged();
}

}  // namespace Brightwell::HarborFalcon
