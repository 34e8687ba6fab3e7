/*
 * Checks how stacks and grid piles keep their slots without gaps and how a stack handles limits,
 * new data, squash and lean. When an item is withdrawn from below, the top item takes over the
 * hole: a settled item goes there through the pop component, one still in flight has its flight
 * re-aimed. The tests watch both routes, by a pop component that notes its calls and by flights
 * that land on command. StoreInstant places an item directly, whereas Store sends it by flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/ResourcePileScaleBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/HeldFlights.h"
#include "tests/support/PileLayouts.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;
using test_support::ExpectNear;
using test_support::HeldFlights;

namespace {

// Notes every pop it is asked for; places the item at once.
class NotedPops : public ResourcePileScaleBehavior {
public:
    // The slot is noted before the base class does the real work, so the stack behaves as it would
    // with the plain component.
    void Scale(const StorageSlotPtr& slot) override {
        pops.push_back(slot.get());
        ResourcePileScaleBehavior::Scale(slot);
    }
    // These pointers own nothing and serve to compare identity. They must not be read through
    // after the stack has rebuilt its slots.
    std::vector<const StorageSlot*> pops;
};

std::shared_ptr<ResourcePileData> StackData(int floors) {
    auto d = test_support::StackLayout(floors);
    d->scaleDuration = 0;  // pops place at once here; their timing is tested with the pop
    return d;
}

class StackTest : public test_support::EconomyTest {
protected:
    StackTest() : EconomyTest(9) {}

    // Builds a stack that has its slots on return. The setup callback runs after the data is
    // assigned but before the batch ends, so custom height settings are in place when the slots
    // are made.
    SimpleEntityStorageBehavior* Stack(std::shared_ptr<ResourcePileData> data, NotedPops** pops = nullptr,
                                       void (*setup)(SimpleEntityStorageBehavior*) = nullptr) {
        world.BeginBatch();
        engine::GameObject* g = world.CreateGameObject("Stack");
        // Away from the origin, local and world positions differ, so mixing them up makes a check
        // fail.
        g->GetTransform()->SetPosition({1, 0, -2});
        // The pop component shares the stack's object, and the stack sends its pops there.
        NotedPops* noted = g->AddComponent<NotedPops>();
        auto* stack = g->AddComponent<SimpleEntityStorageBehavior>();
        stack->data = engine::AssetRef<ResourcePileData>("", std::move(data));
        if (setup) setup(stack);
        world.EndBatch();
        if (pops) *pops = noted;
        return stack;
    }
    // Flights made here stay listed until LandAll, which lets a test look at the state while an
    // item is on its way.
    HeldFlights* Flights() { return world.CreateGameObject("Flights")->AddComponent<HeldFlights>(); }
    static ResourceBehavior* Item(ResourceType type = ResourceType::Fish_1) {
        return ResourceManager::GetResource(type);
    }
};

}  // namespace

TEST_F(StackTest, WithdrawingTheBottomItemPopsTheTopItemIntoItsSlot) {
    NotedPops* pops = nullptr;
    SimpleEntityStorageBehavior* stack = Stack(StackData(6), &pops);
    ResourceBehavior* a = Item(ResourceType::Fish_1);
    ResourceBehavior* b = Item(ResourceType::Fish_2);
    ResourceBehavior* c = Item(ResourceType::Fish_3);
    for (ResourceBehavior* i : {a, b, c}) ASSERT_TRUE(stack->StoreInstant(i));
    const auto& slots = stack->Slots();
    ASSERT_EQ(slots.size(), 6u);

    // The slots go from Fish_1, Fish_2, Fish_3 to Fish_3, Fish_2, empty. Only the top item moves;
    // the middle one keeps its slot, and the next free slot drops from 3 to 2.
    EXPECT_EQ(stack->Withdraw(ResourceType::Fish_1), a);
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(slots[0]->Item(), c);
    EXPECT_EQ(slots[1]->Item(), b);
    EXPECT_FALSE(slots[2]->HasItem());
    EXPECT_EQ(stack->NextAvailableSlotId(), 2);
    // The current type follows the item that was just moved, not the one now on top, which is the
    // Fish_2 in slot 1.
    EXPECT_EQ(stack->CurrentResourceType(), ResourceType::Fish_3);
    ASSERT_EQ(pops->pops.size(), 1u);
    EXPECT_EQ(pops->pops[0], slots[0].get());
    EXPECT_EQ(c->GetTransform()->Parent(), stack->GetTransform());
    ExpectNear(c->GetTransform()->LocalPosition(), slots[0]->adjustedLocalPos);

    // The top item's own type comes off the top, without a pop.
    EXPECT_EQ(stack->Withdraw(ResourceType::Fish_2), b);
    EXPECT_EQ(pops->pops.size(), 1u);
    EXPECT_EQ(stack->NextAvailableSlotId(), 1);
    // Only the Fish_3 is left, and asking for a type the stack does not hold gives null.
    EXPECT_EQ(stack->Withdraw(ResourceType::Fish_2), nullptr);
}

// An item still flying to the top slot keeps flying, to the hole, rather than to a slot it no
// longer owns.
TEST_F(StackTest, AnItemStillFlyingToTheTopIsReAimedAtTheHoleInsteadOfAVacatedSlot) {
    HeldFlights* flights = Flights();
    NotedPops* pops = nullptr;
    SimpleEntityStorageBehavior* stack = Stack(StackData(6), &pops);
    ResourceBehavior* a = Item(ResourceType::Fish_1);
    ResourceBehavior* c = Item(ResourceType::Fish_3);
    ASSERT_TRUE(stack->StoreInstant(a));
    ASSERT_TRUE(stack->StoreInstant(Item(ResourceType::Fish_2)));
    // A start far from the stack makes a wrongly placed item stand out: it must still be here
    // after the withdrawal.
    c->GetTransform()->SetPosition({7, 3, 7});
    ASSERT_TRUE(stack->Store(c));
    const auto& slots = stack->Slots();
    ASSERT_EQ(flights->Count(), 1);
    EXPECT_EQ(stack->Count(), 3);  // in flight counts

    EXPECT_EQ(stack->Withdraw(ResourceType::Fish_1), a);
    // The count stays at 1 because the existing flight gets a new slot; a second flight for the
    // same item would make two.
    ASSERT_EQ(flights->Count(), 1);
    EXPECT_EQ(flights->flights[0].second.get(), slots[0].get());
    EXPECT_FALSE(flights->Has(slots[2].get()));
    EXPECT_TRUE(pops->pops.empty());
    // The mark stays set while the slot's item has not arrived, and landing clears it.
    EXPECT_TRUE(slots[0]->isStill);
    ExpectNear(c->GetTransform()->Position(), {7, 3, 7});  // still on its way

    flights->LandAll();
    EXPECT_EQ(c->GetTransform()->Parent(), stack->GetTransform());
    ExpectNear(c->GetTransform()->LocalPosition(), slots[0]->adjustedLocalPos);
    EXPECT_FALSE(slots[0]->isStill);
    EXPECT_FALSE(slots[2]->HasItem());
}

TEST_F(StackTest, TheSameHoldsForAGridPileWhoseTopDonorIsStillFlying) {
    HeldFlights* flights = Flights();
    auto data = std::make_shared<ResourcePileData>();
    // At 0.5 per item a layer has two slots along x and one along z. Two items fill the bottom
    // layer, and the third, the flying one, starts the next.
    data->dimensions = {1, 1, 0.5f};
    data->resourceDimensions = {0.5f, 0.5f, 0.5f};
    world.BeginBatch();
    auto* pile = world.CreateGameObject("Pile")->AddComponent<ResourcePileBehavior>();
    pile->data = engine::AssetRef<ResourcePileData>("", data);
    world.EndBatch();
    // No frame is stepped in this test, so the grid is built by a direct call before the first
    // item goes in.
    pile->BuildGrid();
    ResourceBehavior* low = Item(ResourceType::Fish_2);
    ASSERT_TRUE(pile->StoreInstant(low));
    ASSERT_TRUE(pile->StoreInstant(Item()));
    ResourceBehavior* flying = Item();
    ASSERT_TRUE(pile->Store(flying));
    // Taken before the withdrawal, since the layer's list of full slots changes with it.
    const auto hole = pile->Layers()[0].fullSlots.back();

    EXPECT_EQ(pile->Withdraw(ResourceType::Fish_2), low);
    ASSERT_EQ(flights->Count(), 1);
    EXPECT_EQ(flights->flights[0].second, hole);
    EXPECT_EQ(hole->Item(), flying);
    flights->LandAll();
    EXPECT_EQ(flying->GetTransform()->Parent(), pile->GetTransform());
    ExpectNear(flying->GetTransform()->LocalPosition(), hole->adjustedLocalPos);
    // The donor was alone in the upper layer, so the pile falls back to layer 0 and leaves layer 1
    // empty.
    EXPECT_EQ(pile->CurrentLayerId(), 0);
    EXPECT_TRUE(pile->Layers()[1].IsEmpty());
}

TEST_F(StackTest, LockAndCapacityLimitAreFlagsTheirCallersSet) {
    SimpleEntityStorageBehavior* stack = Stack(StackData(10));
    ASSERT_TRUE(stack->StoreInstant(Item()));
    ASSERT_TRUE(stack->StoreInstant(Item()));
    // The limit equals the number of items held, so the stack counts as full although eight of its
    // ten slots are free.
    stack->LimitStorageCapacity(2);
    EXPECT_TRUE(stack->IsFull());
    EXPECT_EQ(stack->Capacity(), 2);
    EXPECT_FALSE(stack->Store(Item()));
    stack->ResetStorageCapacity();
    EXPECT_FALSE(stack->IsFull());
    EXPECT_EQ(stack->Capacity(), 10);
    // The reset lifts the limit but keeps its number, so CapacityLimit does not tell whether a
    // limit is in force.
    EXPECT_EQ(stack->CapacityLimit(), 2);

    stack->LockStorage();
    EXPECT_TRUE(stack->IsLocked());
    EXPECT_TRUE(stack->StoreInstant(Item()));  // the lock is for the zones, not the stack
    stack->UnlockStorage();
    EXPECT_FALSE(stack->IsLocked());
}

TEST_F(StackTest, ChangeDataWaitsUntilTheStackIsEmptyAndTheNewestCallWins) {
    SimpleEntityStorageBehavior* stack = Stack(StackData(4));
    ASSERT_TRUE(stack->StoreInstant(Item()));
    ASSERT_TRUE(stack->StoreInstant(Item()));
    const auto six = engine::AssetRef<ResourcePileData>("", StackData(6));
    const auto eight = engine::AssetRef<ResourcePileData>("", StackData(8));
    // Kept to compare by address: the data must stay this very object for as long as an item
    // remains.
    const ResourcePileData* before = stack->Data();

    stack->ChangeData(six);
    world.StepFrames(3, 1.0f / 60);
    EXPECT_EQ(stack->Data(), before);
    // This request replaces the waiting one for six floors. One item is still left after the next
    // withdrawal, so neither may take effect yet.
    stack->ChangeData(eight);
    ASSERT_NE(stack->WithdrawFromTop(), nullptr);
    world.Step(1.0f / 60);
    EXPECT_EQ(stack->Data(), before);
    EXPECT_EQ(stack->Slots().size(), 4u);

    ASSERT_NE(stack->WithdrawFromTop(), nullptr);
    world.Step(1.0f / 60);
    EXPECT_EQ(stack->Data(), eight.Get());
    EXPECT_EQ(stack->Slots().size(), 8u);
    // Further frames show that the replaced request does not turn up later.
    world.StepFrames(3, 1.0f / 60);
    EXPECT_EQ(stack->Data(), eight.Get());

    // An empty stack takes new data at once.
    stack->ChangeData(six);
    EXPECT_EQ(stack->Slots().size(), 6u);
}

TEST_F(StackTest, TheSquashGivesLessOnAFullerStackAndSkipsWhileOneRuns) {
    struct Case {
        int items;
        int slots;
    };
    // Nearly empty and nearly full. At 1 of 20 the fill is 0.05 and the expected height about
    // 0.80; at 19 of 20 it is 0.95 and about 0.97.
    for (Case c : {Case{1, 20}, Case{19, 20}}) {
        SCOPED_TRACE(c.items);
        SimpleEntityStorageBehavior* stack = Stack(StackData(c.slots));
        for (int i = 0; i < c.items; ++i) ASSERT_TRUE(stack->StoreInstant(Item()));
        stack->OnFlightFinished();
        const auto first = stack->SquashTween();
        ASSERT_NE(first, nullptr);
        stack->OnFlightFinished();
        EXPECT_EQ(stack->SquashTween(), first);  // still running: skipped

        const float t = static_cast<float>(c.items) / static_cast<float>(c.slots);
        const float expected = 0.8f + 0.18f * Ease::Interpolate(t, Ease::Type::SineIn);
        world.StepFrames(4, 0.02f);  // 0.08 s: the squash (0.06 s) is over
        // The way back has already begun after 0.08 s, and the tolerance leaves room for the part
        // of it that has run.
        EXPECT_NEAR(stack->GetTransform()->LocalScale().y, expected, 0.02f);
        EXPECT_NE(stack->SquashTween(), first);  // the way back
        world.StepFrames(15, 0.02f);
        EXPECT_NEAR(stack->GetTransform()->LocalScale().y, 1.0f, 1e-4f);
    }
}

TEST_F(StackTest, ACustomHeightStackOverOneCellHasThatManySlots) {
    SimpleEntityStorageBehavior* stack = Stack(StackData(10), nullptr, [](SimpleEntityStorageBehavior* s) {
        s->isCustomHeight = true;
        // Equal ends leave a single possible height, so the slot count is 3 and not the ten floors
        // of the data.
        s->customHeight = DuoInt(3, 3);
    });
    EXPECT_EQ(stack->Slots().size(), 3u);
    EXPECT_EQ(stack->CustomHeight(), 3);
    ASSERT_TRUE(stack->StoreInstant(Item()));
    int counts = 0;
    // Attached after the item was stored, so it counts only what the rebuild raises: one notice,
    // with zero items.
    stack->OnCountChanged += [&](int n) {
        ++counts;
        EXPECT_EQ(n, 0);
    };
    stack->SetStorageCapacity(5);  // rebuilt at once, clearing what it held
    EXPECT_EQ(stack->Slots().size(), 5u);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(counts, 1);
}

TEST_F(StackTest, AWalkingCarrierLeansTheStackByItsHeightCurve) {
    auto data = StackData(5);
    data->isMovable = true;
    data->shiftMultiplier = 1;
    // A straight curve from 0 to 1 makes the lean proportional to height: none at the bottom slot,
    // half at the middle one of five, all of it at the top.
    data->yCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Transform* carrier = world.CreateGameObject("Carrier")->GetTransform();
    SimpleEntityStorageBehavior* stack = Stack(data);
    stack->SetMovementTarget(carrier);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(stack->StoreInstant(Item()));
    // The carrier moves at 1 unit per second along z for one second, enough for the lean to build
    // up.
    for (int i = 0; i < 20; ++i) {
        carrier->SetPosition(carrier->Position() + Vector3{0, 0, 0.05f});
        world.Step(0.05f);
    }
    const auto& slots = stack->Slots();
    const float top = slots[4]->adjustedLocalPos.z - slots[4]->initialLocalPos.z;
    EXPECT_LT(top, -0.5f);  // against the motion
    EXPECT_NEAR(slots[0]->adjustedLocalPos.z, slots[0]->initialLocalPos.z, 1e-6f);
    EXPECT_NEAR(slots[2]->adjustedLocalPos.z - slots[2]->initialLocalPos.z, top * 0.5f, 1e-4f);
    // Moving the slots is not enough; the items in them have to be shifted along.
    EXPECT_NEAR(slots[4]->Item()->GetTransform()->LocalPosition().z, slots[4]->adjustedLocalPos.z, 1e-6f);
}
