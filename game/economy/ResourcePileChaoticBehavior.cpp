/*
 * Keeps a pile's items in slots 0 up to nextAvailableSlotId and hands them back from the top,
 * while a fish pile's ChaoticFishJumper is switched on and off with the contents. Stores go
 * through the base class first and enable the jumper when they succeed. Withdrawals lower
 * nextAvailableSlotId and then call AfterWithdrawal, whose emptiness check disables the jumper
 * again.
 */
#include "game/economy/ResourcePileChaoticBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/economy/ChaoticFishJumper.h"
#include "game/economy/ResourceManager.h"

namespace Brightwell::HarborFalcon {

void ResourcePileChaoticBehavior::Awake() {
    ChaoticPileAbstract::Awake();
    // Without fish the reference stays null, and SetJumperEnabled then does nothing. With fish the
    // jumper starts disabled until something is stored.
    if (!isFish) return;
    engine::GameObject* g = GetGameObject();
    ChaoticFishJumper* jumper = g->GetComponent<ChaoticFishJumper>();
    if (!jumper) jumper = g->AddComponent<ChaoticFishJumper>();
    jumper->SetStorage(this);
    jumper->SetEnabled(false);
    fishJumper = jumper;
}

void ResourcePileChaoticBehavior::SetJumperEnabled(bool on) {
    if (ChaoticFishJumper* jumper = fishJumper.Get()) jumper->SetEnabled(on);
}

// More than a query: finding the pile empty also switches the jumper off.
bool ResourcePileChaoticBehavior::IsEmpty() {
    const bool empty = nextAvailableSlotId == 0;
    if (empty) SetJumperEnabled(false);
    return empty;
}

bool ResourcePileChaoticBehavior::Store(ResourceBehavior* item) {
    if (!ChaoticPileAbstract::Store(item)) return false;
    SetJumperEnabled(true);
    return true;
}

bool ResourcePileChaoticBehavior::StoreInstant(ResourceBehavior* item) {
    if (!ChaoticPileAbstract::StoreInstant(item)) return false;
    SetJumperEnabled(true);
    return true;
}

bool ResourcePileChaoticBehavior::StoreInstant(const std::vector<ResourceBehavior*>& items) {
    if (!ChaoticPileAbstract::StoreInstant(items)) return false;
    SetJumperEnabled(true);
    return true;
}

void ResourcePileChaoticBehavior::Fill(ResourceType type) {
    ChaoticPileAbstract::Fill(type);
    SetJumperEnabled(true);
}

void ResourcePileChaoticBehavior::Clear() {
    ChaoticPileAbstract::Clear();
    SetJumperEnabled(false);
}

// Call this after nextAvailableSlotId has been lowered, since the emptied event depends on it.
void ResourcePileChaoticBehavior::AfterWithdrawal() {
    InvokeOnCountChanged();
    if (IsEmpty()) InvokeOnEmptied();
}

// Searches from the newest item down, so the latest match is the one given back.
ResourceBehavior* ResourcePileChaoticBehavior::Withdraw(ResourceType type) {
    const int n = std::min(nextAvailableSlotId, static_cast<int>(slots.size()));
    for (int i = n - 1; i >= 0; --i) {
        const SlotPtr& slot = slots[static_cast<size_t>(i)];
        const ResourceBehavior* held = slot->Item();
        if (!held || held->Type() != type) continue;
        ResourceBehavior* item = ReleaseSlot(*slot);
        slot->isStill = true;
        // The top item fills the gap so that the occupied slots stay contiguous. With five items
        // and a match in slot 2, the item of slot 4 moves to slot 2 and the next free slot becomes
        // 4.
        if (i != n - 1) MoveIntoHole(slots[static_cast<size_t>(n - 1)], slot);
        nextAvailableSlotId = n - 1;
        AfterWithdrawal();
        return item;
    }
    return nullptr;
}

ResourceBehavior* ResourcePileChaoticBehavior::WithdrawFromTop() {
    if (IsEmpty()) return nullptr;
    nextAvailableSlotId = std::min(nextAvailableSlotId, static_cast<int>(slots.size())) - 1;
    ResourceBehavior* item = ReleaseSlot(*slots[static_cast<size_t>(nextAvailableSlotId)]);
    AfterWithdrawal();
    return item;
}

void ResourcePileChaoticBehavior::FillStorage(ResourceType type, int count) {
    // Clamped to the free room before any item is requested: with 17 of 20 places taken, asking
    // for 5 stores 3.
    count = std::min(count, Capacity() - Count());
    if (count <= 0) return;
    StoreInstant(ResourceManager::GetResources(type, count));
}

}  // namespace Brightwell::HarborFalcon
