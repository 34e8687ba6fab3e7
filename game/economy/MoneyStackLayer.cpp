/*
 * Turns an amount of money into visible bills. The constructor cuts the footprint into a grid of
 * slots; Add works out how many bills the amount calls for and fills the difference from the slots
 * already full. Slots move from the front of emptySlots to the back of fullSlots, so the two lists
 * read in sequence keep the grid order, and Clear restores it. The amount is tracked apart from
 * the bills and stays right even when no bill can be had.
 */
#include "game/economy/MoneyStackLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackData.h"
#include "game/economy/MoneyStackFlightBehavior.h"

namespace Brightwell::HarborFalcon {

namespace {
constexpr std::int32_t kMaxCellsPerSide = 64;  // bounds a layer made from bad data

std::int32_t Cells(float size, float item) {
    // Written as negations so that NaN, like zero or a negative size, gives one cell.
    if (!(item > 0) || !(size > 0)) return 1;
    const float n = std::floor(size / item);
    // Clamped while still a float, since converting a huge quotient to an integer would be
    // undefined.
    return static_cast<std::int32_t>(std::clamp(n, 1.0f, static_cast<float>(kMaxCellsPerSide)));
}
}  // namespace

MoneyStackLayer::MoneyStackLayer(MoneyStackBehaviour* owner, std::int32_t layerIndex,
                                 MoneyStackFlightBehavior* flightBehavior)
    : stack(owner), flight(flightBehavior), index(layerIndex) {
    const MoneyStackData* data = stack ? stack->Data() : nullptr;
    const std::vector<std::int32_t> none;
    const std::vector<std::int32_t>& values = data ? data->layerValues : none;
    if (values.empty()) {
        capacity = std::numeric_limits<std::int32_t>::max();
        openEnded = true;
    } else {
        const size_t last = values.size() - 1;
        // Layers beyond the list reuse its last value, and the minimum of 1 keeps BillsFor from
        // dividing by zero. With values 100, 200, 500, layer 1 holds 200 and is closed, while
        // layers 2 and 5 are priced at 500 and open-ended.
        capacity = std::max<std::int32_t>(1, values[std::min(static_cast<size_t>(std::max(0, index)), last)]);
        openEnded = static_cast<size_t>(std::max(0, index)) >= last;
    }

    const engine::Vector3 size = data ? data->size : engine::Vector3::One();
    const engine::Vector3 item = data ? data->moneyItemSize : engine::Vector3::One();
    const std::int32_t nx = Cells(size.x, item.x);
    const std::int32_t nz = Cells(size.z, item.z);
    slotsCount = nx * nz;
    slotCost = static_cast<float>(capacity) / static_cast<float>(slotsCount);

    // The cells are stretched to fill the footprint: a width of 2.5 with bills 1 wide gives two
    // cells of 1.25.
    const float a = size.x / static_cast<float>(nx);
    const float b = size.z / static_cast<float>(nz);
    for (std::int32_t r = 0; r < nz; ++r) {
        for (std::int32_t c = 0; c < nx; ++c) {
            Slot slot;
            // The centre of the cell, with the stack's origin in the middle of the footprint. A
            // width of 2 in two cells gives x = -0.5 and 0.5; bills 0.1 high in layer 2 sit at y =
            // 0.25.
            slot.localPosition = {a / 2 - size.x / 2 + a * static_cast<float>(c),
                                  item.y * static_cast<float>(index) + item.y / 2,
                                  b / 2 - size.z / 2 + b * static_cast<float>(r)};
            // Drawn once per slot and kept through Clear, so a refilled slot gets the same yaw.
            const float yaw = data ? data->randomSlotRotationY.RandomBetween() : 0.0f;
            slot.localRotation = engine::Quaternion::Euler({0, yaw, 0});
            emptySlots.push_back(std::move(slot));
        }
    }
}

std::int32_t MoneyStackLayer::MoneyLeft() const {
    // An open-ended layer accepts money past its capacity, limited only by what the int32 amount
    // can still hold.
    if (openEnded) return std::numeric_limits<std::int32_t>::max() - amount;
    return capacity - amount;
}

std::int32_t MoneyStackLayer::BillsFor(std::int32_t money) const {
    if (money <= 0) return 0;
    // An open-ended layer may hold more than its capacity, but it has no further slots to show it.
    if (money >= capacity) return slotsCount;
    // ceil(money / slotCost), in integers so that a round amount never gains a bill from
    // rounding.
    const std::int64_t bills = (static_cast<std::int64_t>(money) * slotsCount + capacity - 1) / capacity;
    return static_cast<std::int32_t>(std::min<std::int64_t>(bills, slotsCount));
}

void MoneyStackLayer::AddMoney(std::int32_t money, bool instantly) { Add(money, nullptr, instantly); }

void MoneyStackLayer::AddMoney(std::int32_t money, engine::Vector3 worldPosition, bool instantly) {
    Add(money, &worldPosition, instantly);
}

void MoneyStackLayer::Add(std::int32_t money, const engine::Vector3* from, bool instantly) {
    if (money <= 0) return;
    // What doesn't fit is dropped without notice, so a caller with more to place has to check
    // MoneyLeft first and put the rest elsewhere.
    amount += std::min(money, MoneyLeft());
    // Can be 0 for a small sum: with capacity 100 and 8 slots, going from 10 to 12 still calls for
    // one bill.
    std::int32_t bills = BillsFor(amount) - static_cast<std::int32_t>(fullSlots.size());
    if (!openEnded && amount == capacity) bills = static_cast<std::int32_t>(emptySlots.size());
    for (; bills > 0 && !emptySlots.empty(); --bills) {
        fullSlots.push_back(std::move(emptySlots.front()));
        emptySlots.pop_front();
        Fill(fullSlots.back(), from, instantly);
    }
}

void MoneyStackLayer::FillSlot(Slot& slot, bool instantly) { Fill(slot, nullptr, instantly); }

void MoneyStackLayer::FillSlot(Slot& slot, engine::Vector3 worldPosition, bool instantly) {
    Fill(slot, &worldPosition, instantly);
}

void MoneyStackLayer::Fill(Slot& slot, const engine::Vector3* from, bool instantly) {
    engine::GameObject* bill = stack ? stack->TakeBill() : nullptr;
    // Assigned even when null; the slot counts as full either way, so later additions don't try it
    // again.
    slot.moneyItem = bill;
    if (!bill) return;  // no bill to show; the amount is kept all the same
    engine::Transform* t = bill->GetTransform();
    engine::Transform* stackTransform = stack->GetTransform();
    t->SetParent(stackTransform, false);
    if (instantly) {
        t->SetLocalPosition(slot.localPosition);
    } else if (!from) {
        const engine::Vector3 up = stackTransform->Up();
        const engine::Vector3 forward = stackTransform->Rotation() * stackTransform->Forward();
        t->SetLocalPosition(slot.localPosition + up * 2.0f + forward * 5.0f);
        TweenExtensions::DOLocalMove(t, slot.localPosition, 0.3f)->SetEasing(Ease::Type::SineOut);
    } else {
        t->SetPosition(*from);
        // Read back after the world position is set, which converts the point into the stack's
        // space, where the slot position and the flight's path are given.
        const engine::Vector3 start = t->LocalPosition();
        const float distance = (start - slot.localPosition).Magnitude();
        // The tween can outlive the bill, so the callback holds a reference it can check instead
        // of a raw pointer.
        engine::Ref<engine::GameObject> billRef(bill);
        TweenExtensions::DOLocalMove(t, slot.localPosition, distance / 15.0f)
            ->SetEasing(Ease::Type::SineInOut)
            ->OnComplete([billRef] {
                if (engine::GameObject* b = billRef.Get())
                    if (engine::Animator* animator = b->GetComponent<engine::Animator>())
                        animator->SetTrigger("Shmiak");
            });
        if (MoneyStackFlightBehavior* f = flight.Get()) f->Fly(t, start, slot.localPosition);
    }
    t->SetLocalRotation(slot.localRotation);
}

// Can return fewer entries than there are full slots, as slots without a living bill are left out.
std::vector<engine::GameObject*> MoneyStackLayer::GetItems() const {
    std::vector<engine::GameObject*> items;
    for (const Slot& slot : fullSlots)
        if (engine::GameObject* bill = slot.moneyItem.Get()) items.push_back(bill);
    return items;
}

// Only forgets the bills: it neither hides them nor gives them back, so a caller that still needs
// them takes GetItems first.
void MoneyStackLayer::Clear() {
    // Walked backwards because each slot goes to the front: full A, B and empty C become B, C and
    // then A, B, C, the original grid order.
    for (auto it = fullSlots.rbegin(); it != fullSlots.rend(); ++it) {
        it->moneyItem = nullptr;
        emptySlots.push_front(std::move(*it));
    }
    fullSlots.clear();
    amount = 0;
}

}  // namespace Brightwell::HarborFalcon
