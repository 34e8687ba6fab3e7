/*
 * Gives items from the bottom of a column and recycles the emptied slot as its new top.
 * WithdrawFromTop frees slots[0], sends the events, then calls MoveColumnDown to shift positions
 * and reorder the slots.
 */
#include "game/economy/ResourcePileChaoticQueueBehavior.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

// Means "nothing to give yet", not "nothing held": an item still flying into slots[0] makes a
// column of three report empty.
bool ResourcePileChaoticQueueBehavior::IsEmpty() {
    return nextAvailableSlotId == 0 || slots.empty() || slots[0]->isStill;
}

ResourceBehavior* ResourcePileChaoticQueueBehavior::WithdrawFromTop() {
    if (IsEmpty()) return nullptr;
    --nextAvailableSlotId;
    ResourceBehavior* item = ReleaseSlot(*slots[0]);
    InvokeOnCountChanged();
    if (IsEmpty()) InvokeOnEmptied();
    MoveColumnDown();
    return item;
}

void ResourcePileChaoticQueueBehavior::MoveColumnDown() {
    if (slots.size() < 2) {
        // A one-place column has nowhere to move; its slot simply waits for the next item.
        return;
    }
    const SlotPtr s0 = slots[0];
    const float step = slots[1]->initialLocalPos.y - s0->initialLocalPos.y;
    const float height = positionData ? positionData->Height() : 0.0f;
    const engine::Vector3 rise{0, height - step, 0};
    const engine::Vector3 drop{0, step, 0};
    // With height 3 and step 1, the freed slot goes from 0 up to 2 while the others drop by 1.
    s0->initialLocalPos += rise;
    s0->adjustedLocalPos += rise;
    for (size_t i = 1; i < slots.size(); ++i) {
        Slot& slot = *slots[i];
        slot.initialLocalPos -= drop;
        slot.adjustedLocalPos -= drop;
        // An item still flying in follows the slot by itself.
        if (!slot.isStill)
            if (ResourceBehavior* item = slot.Item()) item->GetTransform()->SetLocalPosition(slot.adjustedLocalPos);
    }
    // Restores the order by height, so slots[0] is again the lowest slot.
    std::rotate(slots.begin(), slots.begin() + 1, slots.end());
}

}  // namespace Brightwell::HarborFalcon
