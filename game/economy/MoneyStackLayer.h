#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class MoneyStackBehaviour;
class MoneyStackFlightBehavior;

// One layer of bills on a money stack: a grid of slots filled along x, then z. A layer below
// its capacity shows one bill per started slot's worth of money; a full layer shows every slot.
// The stack's last authored layer is open-ended: it takes whatever money is left, showing at
// most all its slots, so no amount needs more layers than the data lists.
class MoneyStackLayer {
public:
    struct Slot {
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
        engine::Ref<engine::GameObject> moneyItem;
    };

    MoneyStackLayer(MoneyStackBehaviour* stack, std::int32_t index, MoneyStackFlightBehavior* flight);
    MoneyStackLayer(const MoneyStackLayer&) = delete;
    MoneyStackLayer& operator=(const MoneyStackLayer&) = delete;

    std::int32_t Index() const { return index; }
    std::int32_t Capacity() const { return capacity; }
    std::int32_t Amount() const { return amount; }
    // What still fits; the open-ended last layer fits up to the integer range.
    std::int32_t MoneyLeft() const;
    bool IsOpenEnded() const { return openEnded; }
    std::int32_t SlotsCount() const { return slotsCount; }
    float SlotCost() const { return slotCost; }
    bool IsEmpty() const { return fullSlots.empty(); }
    bool IsFull() const { return emptySlots.empty(); }
    const std::deque<Slot>& EmptySlots() const { return emptySlots; }
    const std::deque<Slot>& FullSlots() const { return fullSlots; }

    // Never more than MoneyLeft. New bills slide in (or appear, `instantly`), or fly in from
    // the world point.
    void AddMoney(std::int32_t money, bool instantly);
    void AddMoney(std::int32_t money, engine::Vector3 worldPosition, bool instantly);
    void FillSlot(Slot& slot, bool instantly);
    void FillSlot(Slot& slot, engine::Vector3 worldPosition, bool instantly);
    // The bills of the occupied slots, in slot order.
    std::vector<engine::GameObject*> GetItems() const;
    // Empty again: occupied slots go back to the front of the free list in their order. The
    // bills themselves are the caller's (the burst takes them).
    void Clear();

private:
    void Add(std::int32_t money, const engine::Vector3* from, bool instantly);
    void Fill(Slot& slot, const engine::Vector3* from, bool instantly);
    std::int32_t BillsFor(std::int32_t money) const;

    MoneyStackBehaviour* stack;  // the owner: the layer lives inside it
    engine::Ref<MoneyStackFlightBehavior> flight;
    std::int32_t index = 0;
    std::int32_t capacity = 0;
    std::int32_t amount = 0;
    bool openEnded = false;
    std::int32_t slotsCount = 1;
    float slotCost = 0;
    std::deque<Slot> emptySlots;
    std::deque<Slot> fullSlots;
};

}  // namespace Brightwell::HarborFalcon
