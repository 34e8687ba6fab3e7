/*
 * Runs a carried stack whose items fill the slots from index 0 upwards, with nextAvailableSlotId
 * as both the count and the next free index. Storing either starts a flight or places the item at
 * once; withdrawing frees a slot and puts the item under its pool container. Slots and count
 * change before the events are raised, so listeners see the new state. CalculateData builds the
 * slots on waking and again when new data is taken, which waits until the stack is empty.
 */
#include "game/economy/EntityStorageBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/economy/EntityStorageFishJumper.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/ResourcePileScaleBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void EntityStorageBehavior::Awake() {
    StorageBehavior::Awake();
    if (isFish) {
        engine::GameObject* g = GetGameObject();
        // A jumper already on the object is reused. It stays off until something is stored.
        EntityStorageFishJumper* jumper = g->GetComponent<EntityStorageFishJumper>();
        if (!jumper) jumper = g->AddComponent<EntityStorageFishJumper>();
        jumper->SetStorage(this);
        jumper->SetEnabled(false);
        fishJumper = jumper;
    }
    CalculateData();
}

// The bottom item speaks for the whole stack, so a mixed stack reports only that one's type.
ResourceType EntityStorageBehavior::CurrentResourceType() const {
    if (nextAvailableSlotId <= 0 || slots.empty()) return ResourceType::None;
    const ResourceBehavior* bottom = slots[0]->Item();
    return bottom ? bottom->Type() : ResourceType::None;
}

// With 10 slots, a limit of 4 makes the stack full at the fourth item. Items already held beyond a
// new limit stay.
void EntityStorageBehavior::LimitStorageCapacity(int count) {
    isCapacityLimited = true;
    capacityLimit = count;
}

int EntityStorageBehavior::Capacity() const {
    return isCapacityLimited ? capacityLimit : static_cast<int>(slots.size());
}

bool EntityStorageBehavior::IsFull() const {
    // A cap above the slot count is not allowed; the slots bound the stack either way.
    return nextAvailableSlotId >= Capacity() || nextAvailableSlotId >= static_cast<int>(slots.size());
}

void EntityStorageBehavior::SetJumperEnabled(bool on) {
    if (!isFish) return;
    if (EntityStorageFishJumper* jumper = fishJumper.Get()) jumper->SetEnabled(on);
}

bool EntityStorageBehavior::Store(ResourceBehavior* item) {
    if (IsMissing(item) || IsFull()) return false;
    const ResourceType type = item->Type();
    const SlotPtr& slot = slots[static_cast<size_t>(nextAvailableSlotId)];
    slot->item = item;
    item->ParentUnderPool();
    item->GetTransform()->SetLocalScale(Vector3::One());
    // Keeps the sway from moving the item while it flies.
    slot->isStill = true;
    ++nextAvailableSlotId;
    StartFlight(slot);
    if (IsFull()) InvokeOnFilled();
    InvokeOnCountChanged();
    InvokeOnItemStored(type);
    SetJumperEnabled(true);
    return true;
}

// Raises no events; both instant stores do that themselves. The item becomes a child of the stack
// at the slot's swayed pose, and clearing isStill lets later sway move it.
bool EntityStorageBehavior::PlaceInstant(ResourceBehavior* item) {
    if (IsFull()) return false;
    Slot& slot = *slots[static_cast<size_t>(nextAvailableSlotId)];
    slot.item = item;
    engine::Transform* t = item->GetTransform();
    t->SetParent(GetTransform(), false);
    t->SetLocalScale(Vector3::One());
    t->SetLocalPosition(slot.adjustedLocalPos);
    t->SetLocalRotation(slot.adjustedLocalRotation);
    slot.isStill = false;
    ++nextAvailableSlotId;
    return true;
}

bool EntityStorageBehavior::StoreInstant(ResourceBehavior* item) {
    if (IsMissing(item) || IsFull()) return false;
    const ResourceType type = item->Type();
    PlaceInstant(item);
    if (IsFull()) InvokeOnFilled();
    InvokeOnCountChanged();
    InvokeOnItemStored(type);
    SetJumperEnabled(true);
    return true;
}

// The stored event comes once per item, the count event once per call. Missing items are skipped.
// The result tells whether room is left: with three free slots, two items give true and three give
// false.
bool EntityStorageBehavior::StoreInstant(const std::vector<ResourceBehavior*>& items) {
    if (IsFull()) return false;
    for (ResourceBehavior* item : items) {
        if (IsMissing(item)) continue;
        const ResourceType type = item->Type();
        if (!PlaceInstant(item)) break;
        InvokeOnItemStored(type);
        if (IsFull()) break;
    }
    if (IsFull()) InvokeOnFilled();
    SetJumperEnabled(true);
    InvokeOnCountChanged();
    return !IsFull();
}

// Callers empty the slot and lower the count first, so that the emptied check and the listeners
// see the stack without the item.
void EntityStorageBehavior::AfterWithdrawal(ResourceBehavior* item) {
    item->ParentUnderPool();
    if (IsEmpty()) InvokeOnEmptied();
    InvokeOnCountChanged();
    InvokeOnItemWithdrawn(item->Type());
    SetJumperEnabled(false);
}

// Takes the matching item nearest the top, or returns null if there is none. With four items,
// removing index 1 moves the one at index 3 into it and leaves a count of 3.
ResourceBehavior* EntityStorageBehavior::Withdraw(ResourceType type) {
    const int n = std::min(nextAvailableSlotId, static_cast<int>(slots.size()));
    for (int i = n - 1; i >= 0; --i) {
        const SlotPtr& slot = slots[static_cast<size_t>(i)];
        ResourceBehavior* item = slot->Item();
        if (!item || item->Type() != type) continue;
        // Both animations are dropped before the slot is emptied, so neither goes on for an item
        // that has left.
        DropFlight(slot.get());
        DropPop(slot.get());
        slot->item = nullptr;
        slot->isStill = true;
        // The top item closes the hole.
        if (i != n - 1) MoveIntoHole(slots[static_cast<size_t>(n - 1)], slot);
        nextAvailableSlotId = n - 1;
        AfterWithdrawal(item);
        return item;
    }
    return nullptr;
}

ResourceBehavior* EntityStorageBehavior::WithdrawFromTop() {
    const int n = std::min(nextAvailableSlotId, static_cast<int>(slots.size()));
    if (n <= 0) return nullptr;
    const SlotPtr& slot = slots[static_cast<size_t>(n - 1)];
    ResourceBehavior* item = slot->Item();
    DropFlight(slot.get());
    DropPop(slot.get());
    slot->item = nullptr;
    slot->isStill = true;
    nextAvailableSlotId = n - 1;
    if (!item) {
        // A destroyed item leaves nothing to hand out, but the slot is free again.
        InvokeOnCountChanged();
        return nullptr;
    }
    AfterWithdrawal(item);
    return item;
}

// Slots whose item was destroyed are skipped, so the sum over the types can be below
// nextAvailableSlotId.
int EntityStorageBehavior::CountType(ResourceType type) const {
    const int n = std::min(nextAvailableSlotId, static_cast<int>(slots.size()));
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (const ResourceBehavior* item = slots[static_cast<size_t>(i)]->Item(); item && item->Type() == type) ++count;
    return count;
}

void EntityStorageBehavior::SwapResources(ResourceType newResource, ResourceType prevResource) {
    for (const SlotPtr& slot : slots)
        if (const ResourceBehavior* item = slot->Item(); item && item->Type() == prevResource)
            SwapSlotItem(slot, newResource);
}

void EntityStorageBehavior::ReleaseAll() {
    ReleaseSlots(slots);
    nextAvailableSlotId = 0;
}

void EntityStorageBehavior::Clear() {
    ReleaseAll();
    // The tween has to stop before the scale is reset below, or its next step would overwrite the
    // reset.
    if (squashTween && squashTween->isActive) squashTween->Kill();
    squashTween = nullptr;
    InvokeOnCountChanged();
    GetTransform()->SetLocalScale(Vector3::One());
    SetJumperEnabled(false);
}

void EntityStorageBehavior::AdjustMovementPosition(Vector3 shift) {
    const ResourcePileData* d = Data();
    const size_t count = slots.size();
    // By the slot's height in the stack; a one-slot stack's only slot counts as the bottom.
    const float* weights = d ? heightWeights.Spread(d->YCurve(), count).data() : nullptr;
    for (size_t i = 0; i < count; ++i) {
        const float weight = weights ? weights[i] : 0.0f;
        Slot& slot = *slots[i];
        // Starts from the resting position each time, so repeated shifts do not add up. A shift of
        // (2, 0, 0) at weight 0.5 moves the slot 1 unit towards negative x.
        slot.adjustedLocalPos = slot.initialLocalPos - shift * weight;
        // A still slot's item is not moved by the sway (ApplyAdjustedPose would leave it).
        if (!slot.isStill && slot.HasItem()) ApplyAdjustedPose(slot);
    }
}

void EntityStorageBehavior::OnFlightFinished() {
    // A landing during a running squash or recovery starts no new one.
    if (squashTween && squashTween->isActive) return;
    const float t = slots.empty() ? 0.0f : static_cast<float>(nextAvailableSlotId) / static_cast<float>(slots.size());
    const float e = Ease::Interpolate(t, Ease::Type::SineIn);
    // An emptier stack is squashed more. Half full, SineIn gives about 0.293 and a height scale of
    // about 0.853; a full stack gets 0.98.
    const float y = 0.8f + 0.18f * engine::Mathf::Clamp(e, 0.0f, 1.0f);
    engine::Transform* t0 = GetTransform();
    engine::Ref<EntityStorageBehavior> self(this);
    squashTween = TweenExtensions::DOScale(t0, Vector3{1, y, 1}, 0.06f)->SetEasing(Ease::Type::SineOut);
    squashTween->OnComplete([self] {
        EntityStorageBehavior* stack = self.Get();
        if (!stack) return;
        ResourcePileFlightBehavior* f = stack->Flight();
        // Recovery is quicker while more items are in the air, so the next landing can squash
        // sooner.
        const float back = (!f || f->IsEmpty()) ? 0.2f : 0.15f;
        // Kept in the same member as the squash, so that Clear can stop the recovery too.
        stack->squashTween =
            TweenExtensions::DOScale(stack->GetTransform(), Vector3::One(), back)->SetEasing(Ease::Type::SineInOut);
    });
}

// A later call cancels a pending one, so the newest data wins. An inactive stack takes the data
// only if it is already empty.
void EntityStorageBehavior::ChangeData(engine::AssetRef<ResourcePileData> newData) {
    if (layoutWait.IsRunning()) StopRoutine(layoutWait);
    layoutWait = {};
    if (!IsActiveAndEnabled()) {
        // No frames to wait on: take it now when empty, as the first check would.
        if (IsEmpty()) {
            data = std::move(newData);
            CalculateData();
        }
        return;
    }
    layoutWait = StartRoutine(WaitUntilEmpty(std::move(newData)));
}

engine::Routine EntityStorageBehavior::WaitUntilEmpty(engine::AssetRef<ResourcePileData> newData) {
    while (!IsEmpty()) co_await engine::Wait::NextFrame();
    // The pop service keeps the data it was given at creation.
    data = std::move(newData);
    // Runs after data is replaced, so a layout that reads it sees the new values.
    CalculateData();
}

}  // namespace Brightwell::HarborFalcon
