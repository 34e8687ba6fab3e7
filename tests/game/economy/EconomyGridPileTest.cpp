/*
 * Tests the grid pile: how it builds its slots, which slot a store takes, which item a withdrawal
 * gives, and how the slots sway with a moving target. Items come from the resource pools, go into
 * slots grouped in horizontal layers, and return to the pools when withdrawn. The rule behind most
 * of the tests is that layers fill from the bottom with no holes below the current one. A shared
 * helper checks that rule, both after chosen steps and after each step of a long random run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/ExpectNear.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;
using test_support::ExpectNear;

namespace {

// Slots per axis are the dimension divided by the cell size: {1, 1, 1} with 0.5 cells gives 2 x 2
// x 2 = 8 slots in two layers, and a height of 0.5 gives a single layer of four.
std::shared_ptr<ResourcePileData> PileData(Vector3 dimensions, Vector3 cell, bool orderly = true) {
    auto d = std::make_shared<ResourcePileData>();
    d->dimensions = dimensions;
    d->resourceDimensions = cell;
    d->isOrderly = orderly;
    d->scaleDuration = 0;  // pops place at once here; their timing is tested with the pop
    return d;
}

class GridPileTest : public test_support::EconomyTest {
protected:
    GridPileTest() : EconomyTest(11) {}

    // A built pile at a pose of its own, so that slot poses in pile space are told apart from
    // world ones.
    ResourcePileBehavior* Pile(std::shared_ptr<ResourcePileData> data, bool build = true) {
        world.BeginBatch();
        engine::GameObject* g = world.CreateGameObject("Pile");
        g->GetTransform()->SetPosition({5, 0, 3});
        g->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
        auto* pile = g->AddComponent<ResourcePileBehavior>();
        pile->data = engine::AssetRef<ResourcePileData>("", std::move(data));
        world.EndBatch();
        // Building here spares the tests two world steps. Passing false leaves the pile unbuilt,
        // for the test that watches it build itself.
        if (build) pile->BuildGrid();
        return pile;
    }
    static ResourceBehavior* Item(ResourceType type = ResourceType::Fish_1) {
        return ResourceManager::GetResource(type);
    }

    // Layers below the current one are full and those above it empty; every held item rests
    // under the pile at its slot.
    static void ExpectLayerInvariant(ResourcePileBehavior* pile) {
        // The current layer itself is left unchecked, as it may be full, partly full or empty.
        // With five items in layers of four, layer 0 must be full while layer 1 is current and
        // holds one.
        const auto& layers = pile->Layers();
        const int current = pile->CurrentLayerId();
        for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
            if (i < current) {
                EXPECT_TRUE(layers[static_cast<size_t>(i)].IsFull()) << "layer " << i;
            }
            if (i > current) {
                EXPECT_TRUE(layers[static_cast<size_t>(i)].IsEmpty()) << "layer " << i;
            }
        }
        EXPECT_EQ(pile->IsFull(), pile->Count() == pile->Capacity());
        EXPECT_EQ(pile->IsEmpty(), pile->Count() == 0);
        for (const auto& layer : layers)
            for (const auto& slot : layer.fullSlots) {
                // A failed ASSERT leaves only this helper, not the test that called it. A caller
                // that must stop has to check HasFailure itself.
                ASSERT_NE(slot->Item(), nullptr);
                EXPECT_EQ(slot->Item()->GetTransform()->Parent(), pile->GetTransform());
                // Compared with the adjusted position, which includes any sway, and not with the
                // slot's rest position. TransformPoint brings it from pile space into world space.
                ExpectNear(slot->Item()->GetTransform()->Position(),
                           pile->GetTransform()->TransformPoint(slot->adjustedLocalPos));
            }
    }
};

}  // namespace

TEST_F(GridPileTest, TheGridIsBuiltTwoFramesAfterCreationWithCapacityEightAndItsSlotCentres) {
    ResourcePileBehavior* pile = Pile(PileData({1, 1, 1}, {0.5f, 0.4f, 0.5f}), false);
    // With capacity and count both zero, an unbuilt pile counts as full.
    EXPECT_TRUE(pile->IsFull());  // no slots yet
    EXPECT_EQ(pile->Capacity(), 0);
    world.Step(1.0f / 60);
    EXPECT_FALSE(pile->IsBuilt());
    world.Step(1.0f / 60);
    ASSERT_TRUE(pile->IsBuilt());

    // The height gives 1 / 0.4 = 2.5, cut down to two layers, and the other axes give two each, so
    // 2 x 2 x 2 = 8.
    EXPECT_EQ(pile->Capacity(), 8);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_FALSE(pile->IsFull());
    ASSERT_EQ(pile->Layers().size(), 2u);
    std::vector<Vector3> centres;
    for (const auto& layer : pile->Layers()) {
        ASSERT_EQ(layer.Capacity(), 4);
        for (const auto& slot : layer.emptySlots) centres.push_back(slot->initialLocalPos);
    }
    // Order matters here: x changes fastest, then z, then the layer. The layers share out the
    // whole height, so centres lie at 0.25 and 0.75, half a unit apart although a cell is only 0.4
    // high. The values are in pile space, centred on x and z with the floor at y = 0, so the
    // pile's own pose does not enter.
    const std::vector<Vector3> expected = {{-0.25f, 0.25f, -0.25f}, {0.25f, 0.25f, -0.25f},  {-0.25f, 0.25f, 0.25f},
                                           {0.25f, 0.25f, 0.25f},   {-0.25f, 0.75f, -0.25f}, {0.25f, 0.75f, -0.25f},
                                           {-0.25f, 0.75f, 0.25f},  {0.25f, 0.75f, 0.25f}};
    ASSERT_EQ(centres.size(), expected.size());
    for (size_t i = 0; i < centres.size(); ++i) ExpectNear(centres[i], expected[i]);
    const auto& last = pile->Layers()[1].emptySlots.back();
    EXPECT_EQ(last->gridPos.x, 1);
    EXPECT_EQ(last->gridPos.y, 1);
    EXPECT_EQ(last->gridPos.z, 1);
}

TEST_F(GridPileTest, AnOrderlyLayerGivesUpItsOldestAndReusesTheFreedSlotLast) {
    ResourcePileBehavior* pile = Pile(PileData({1, 0.5f, 1}, {0.5f, 0.5f, 0.5f}));
    // A copy of the list, because stores take slots out of emptySlots. It keeps the slots
    // reachable by build order for the checks below.
    const auto slots = pile->Layers()[0].emptySlots;  // build order
    ResourceBehavior* a = Item();
    ResourceBehavior* b = Item();
    ResourceBehavior* c = Item();
    for (ResourceBehavior* i : {a, b, c}) ASSERT_TRUE(pile->StoreInstant(i));
    // The layer works as a queue. a, b and c took slots 0, 1 and 2, and the first one in comes out
    // first. The freed slot 0 then joins the empty list behind slot 3, so d goes to slot 3 and e
    // to slot 0.
    EXPECT_EQ(pile->WithdrawFromTop(), a);
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);  // back under its pool's container

    ResourceBehavior* d = Item();
    ResourceBehavior* e = Item();
    ASSERT_TRUE(pile->StoreInstant(d));
    EXPECT_EQ(slots[3]->Item(), d);
    ASSERT_TRUE(pile->StoreInstant(e));
    EXPECT_EQ(slots[0]->Item(), e);
    EXPECT_TRUE(pile->IsFull());
    ExpectLayerInvariant(pile);
}

TEST_F(GridPileTest, WithdrawingTheOnlyItemOfTheUpperLayerLeavesTheFullLayerBelowCurrent) {
    ResourcePileBehavior* pile = Pile(PileData({1, 1, 1}, {0.5f, 0.5f, 0.5f}));
    // Four items fill layer 0 and the fifth starts layer 1.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(pile->StoreInstant(Item()));
    ASSERT_EQ(pile->CurrentLayerId(), 1);
    ASSERT_NE(pile->WithdrawFromTop(), nullptr);
    EXPECT_EQ(pile->CurrentLayerId(), 0);
    EXPECT_TRUE(pile->Layers()[0].IsFull());
    EXPECT_TRUE(pile->Layers()[1].IsEmpty());
    ExpectLayerInvariant(pile);

    // The current layer is now 0 and already full, so the next store has to move up to layer 1
    // instead of looking for room in layer 0.
    ResourceBehavior* flown = Item();
    ASSERT_TRUE(pile->Store(flown));  // with no flight service it lands at once
    EXPECT_EQ(pile->Layers()[1].Count(), 1);
    // fullSlots keeps the newest item at the front and the oldest at the back.
    EXPECT_EQ(pile->Layers()[1].fullSlots.front()->Item(), flown);
    ASSERT_TRUE(pile->StoreInstant(Item()));
    EXPECT_EQ(pile->Layers()[1].Count(), 2);
    ExpectLayerInvariant(pile);
}

// The hole a lower withdrawal leaves is closed by an item of the top layer, posed in the pile's
// own space (not in the space of the pool container it passed through).
TEST_F(GridPileTest, WithdrawFromAFullPileSearchesFromTheTopAndPopsATopItemIntoALowerHole) {
    ResourcePileBehavior* pile = Pile(PileData({1, 1, 1}, {0.5f, 0.5f, 0.5f}));
    ResourceBehavior* low = Item(ResourceType::Fish_2);
    ASSERT_TRUE(pile->StoreInstant(low));
    std::vector<ResourceBehavior*> rest;
    // Seven more items make eight: three join `low` in layer 0 and four fill layer 1.
    for (int i = 0; i < 7; ++i) {
        rest.push_back(Item());
        ASSERT_TRUE(pile->StoreInstant(rest.back()));
    }
    ASSERT_TRUE(pile->IsFull());
    const auto hole = pile->Layers()[0].fullSlots.back();  // the oldest of layer 0 holds `low`
    ASSERT_EQ(hole->Item(), low);
    // Noted before the withdrawal, because the donor leaves its slot in the top layer during it.
    ResourceBehavior* donor = pile->Layers()[1].fullSlots.back()->Item();  // the top layer's oldest

    EXPECT_EQ(pile->Withdraw(ResourceType::Fish_3), nullptr);  // nothing found changes nothing
    EXPECT_TRUE(pile->IsFull());

    EXPECT_EQ(pile->Withdraw(ResourceType::Fish_2), low);
    // The gap moves up instead of staying where `low` was: layer 0 is full again with the donor in
    // it, and layer 1 drops from four items to three. Without this a lower layer would have a hole
    // below the current one.
    EXPECT_EQ(hole->Item(), donor);
    EXPECT_EQ(donor->GetTransform()->Parent(), pile->GetTransform());
    ExpectNear(donor->GetTransform()->Position(), pile->GetTransform()->TransformPoint(hole->initialLocalPos));
    EXPECT_FALSE(pile->IsFull());
    EXPECT_EQ(pile->Count(), 7);
    EXPECT_EQ(pile->CurrentLayerId(), 1);
    EXPECT_TRUE(pile->Layers()[0].IsFull());
    ExpectLayerInvariant(pile);
}

TEST_F(GridPileTest, StoringMoreItemsThanFreeSlotsFillsThePileRaisesFilledOnceAndReportsFull) {
    ResourcePileBehavior* pile = Pile(PileData({1, 1, 1}, {0.5f, 0.5f, 0.5f}));
    int filled = 0, counts = 0;
    pile->OnFilled += [&] { ++filled; };
    pile->OnCountChanged += [&](int) { ++counts; };
    std::vector<ResourceBehavior*> items;
    for (int i = 0; i < 10; ++i) items.push_back(Item());
    // False means that not everything fitted, not that nothing was stored: eight of the ten items
    // are in the pile. The count event is raised once for the whole batch.
    EXPECT_FALSE(pile->StoreInstant(items));
    EXPECT_EQ(pile->Count(), 8);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(counts, 1);
    // Items are taken in list order, so the last two are left over. They keep their pool parent,
    // and the caller still has to deal with them.
    EXPECT_EQ(items[8]->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(items[9]->GetTransform()->Parent(), nullptr);
    EXPECT_FALSE(pile->StoreInstant(items[8]));
    // The explicit vector selects the batch overload, so both forms are shown to refuse a full
    // pile.
    EXPECT_FALSE(pile->StoreInstant(std::vector<ResourceBehavior*>{items[9]}));
    ExpectLayerInvariant(pile);
}

TEST_F(GridPileTest, ClearRaisesNothingAndTheNextOrderlyStoreFillsTheSlotFilledLast) {
    ResourcePileBehavior* pile = Pile(PileData({1, 0.5f, 1}, {0.5f, 0.5f, 0.5f}));
    const auto slots = pile->Layers()[0].emptySlots;
    std::vector<ResourceBehavior*> held = {Item(), Item(), Item()};
    for (ResourceBehavior* i : held) ASSERT_TRUE(pile->StoreInstant(i));
    // The listeners are attached after the three stores, so the counter sees nothing but what
    // Clear raises.
    int events = 0;
    pile->OnCountChanged += [&](int) { ++events; };
    pile->OnEmptied += [&] { ++events; };
    pile->Clear();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_TRUE(pile->IsEmpty());
    for (ResourceBehavior* i : held) EXPECT_FALSE(i->GetGameObject()->ActiveSelf());  // back in the pool

    ResourceBehavior* next = Item();
    // The items sat in slots 0, 1 and 2. After Clear the slot filled last, 2, comes first in line,
    // even ahead of slot 3, which was never used.
    ASSERT_TRUE(pile->StoreInstant(next));
    EXPECT_EQ(slots[2]->Item(), next);
}

TEST_F(GridPileTest, FillSwapAndCountTypeWorkOnEveryHeldItem) {
    ResourcePileBehavior* pile = Pile(PileData({1, 1, 1}, {0.5f, 0.5f, 0.5f}));
    ASSERT_TRUE(pile->StoreInstant(Item(ResourceType::Fish_3)));
    // Fill adds only to the free slots: the Fish_3 stays and seven Fish_1 join it.
    pile->Fill(ResourceType::Fish_1);
    EXPECT_TRUE(pile->IsFull());
    EXPECT_EQ(pile->CountType(ResourceType::Fish_1), 7);
    EXPECT_EQ(pile->CountType(ResourceType::Fish_3), 1);

    // Items and positions are recorded in layer and slot order. The loop after the swap walks the
    // same way and pairs them by index, so it also relies on the swap keeping the slot order.
    std::vector<std::pair<ResourceBehavior*, Vector3>> before;
    for (const auto& layer : pile->Layers())
        for (const auto& slot : layer.fullSlots)
            before.emplace_back(slot->Item(), slot->Item()->GetTransform()->Position());
    // The first argument is the new type and the second the one to replace.
    pile->SwapResources(ResourceType::Fish_2, ResourceType::Fish_1);
    EXPECT_EQ(pile->CountType(ResourceType::Fish_1), 0);
    EXPECT_EQ(pile->CountType(ResourceType::Fish_2), 7);
    EXPECT_EQ(pile->CountType(ResourceType::Fish_3), 1);
    size_t i = 0;
    for (const auto& layer : pile->Layers())
        for (const auto& slot : layer.fullSlots) {
            const auto& [old, position] = before[i++];
            ResourceBehavior* now = slot->Item();
            ExpectNear(now->GetTransform()->Position(), position);
            // The replaced item can still be asked for its type because it is inactive in its
            // pool, not destroyed. A Fish_1 must have given way to another object at the same
            // place, while the Fish_3 must be the very same object.
            if (old->Type() == ResourceType::Fish_1) {
                EXPECT_NE(now, old);
                EXPECT_FALSE(old->GetGameObject()->ActiveSelf());
            } else {
                EXPECT_EQ(now, old);
            }
        }
    ExpectLayerInvariant(pile);
    pile->Clear();
    EXPECT_TRUE(pile->IsEmpty());
    pile->Fill(ResourceType::Fish_2);
    EXPECT_EQ(pile->CountType(ResourceType::Fish_2), 8);
}

// Random stores and withdrawals, in every form, never break the layer order.
TEST_F(GridPileTest, TheLayerInvariantHoldsAfterEveryOperation) {
    for (bool orderly : {true, false}) {
        SCOPED_TRACE(orderly ? "orderly" : "random");
        ResourcePileBehavior* pile = Pile(PileData({1, 1.5f, 1}, {0.5f, 0.5f, 0.5f}, orderly));
        // Three layers of 2 x 2 slots, so that there can be full layers below the current one and
        // an empty one above it at the same time.
        ASSERT_EQ(pile->Capacity(), 12);
        const ResourceType types[] = {ResourceType::Fish_1, ResourceType::Fish_2, ResourceType::Fish_3};
        // Fixed seeds make a failure come back at the same step on each run.
        engine::RandomGenerator rng(orderly ? 3 : 4);
        for (int step = 0; step < 400; ++step) {
            // The array has indices 0 to 2, so this relies on the upper bound being exclusive.
            const ResourceType type = types[rng.Range(0, 3)];
            switch (rng.Range(0, 5)) {
                case 0: {
                    ResourceBehavior* i = Item(type);
                    // A refused item still belongs to the caller. Without the return, items would
                    // keep leaving the pool over the 400 steps.
                    if (!pile->Store(i)) i->ReturnToPool();
                    break;
                }
                case 1: {
                    ResourceBehavior* i = Item(type);
                    if (!pile->StoreInstant(i)) i->ReturnToPool();
                    break;
                }
                case 2:
                    if (!pile->IsEmpty())
                        if (ResourceBehavior* i = pile->WithdrawFromTop()) i->ReturnToPool();
                    break;
                case 3:
                    if (ResourceBehavior* i = pile->Withdraw(type)) i->ReturnToPool();
                    break;
                default: {
                    std::vector<ResourceBehavior*> batch = ResourceManager::GetResources(type, rng.Range(1, 4));
                    pile->StoreInstant(batch);
                    // The batch may have been stored in part. With 11 of 12 slots taken and a
                    // batch of three, one item goes in and two are left over. The parent tells
                    // them apart, since stored items hang under the pile and must not be returned
                    // here.
                    for (ResourceBehavior* i : batch)
                        if (i->GetTransform()->Parent() != pile->GetTransform()) i->ReturnToPool();
                    break;
                }
            }
            ExpectLayerInvariant(pile);
            // Stops at the first broken step. Carrying on would bury it under failures that follow
            // from it.
            if (HasFailure()) FAIL() << "after step " << step;
        }
    }
}

TEST_F(GridPileTest, AStoppedSwayTargetSpringsBackAlongTheCurveThenTheShiftIsReset) {
    auto data = PileData({1, 1, 1}, {0.5f, 0.5f, 0.5f});
    data->isMovable = true;
    data->shiftMultiplier = 1;
    // The curve falls in a straight line from 1 at time 0 to 0 at time 1, so the share of the
    // shift that remains can be worked out from the elapsed time.
    data->springCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    engine::Transform* cart = world.CreateGameObject("Cart")->GetTransform();
    ResourcePileBehavior* pile = Pile(data);
    pile->SetMovementTarget(cart);
    // Undoes the 90 degree turn that Pile gives. The cart moves along world z, and the checks read
    // the slot's local z, so the two axes must agree.
    pile->GetTransform()->SetRotation(engine::Quaternion::Identity());
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(pile->StoreInstant(Item()));
    const auto slot = pile->Layers()[1].fullSlots.front();  // rest height 0.75
    const float restZ = slot->initialLocalPos.z;
    const float dt = 0.1f;

    // The cart moves 0.1 per step of 0.1 seconds, a steady speed of 1. It is moved before each
    // step, so that the step sees the new position.
    for (int i = 0; i < 10; ++i) {
        cart->SetPosition(cart->Position() + Vector3{0, 0, 0.1f});
        world.Step(dt);
    }
    const float moving = slot->adjustedLocalPos.z - restZ;
    EXPECT_GT(moving, 0.1f);
    // The held item must follow the slot's shifted position, not only the slot's own numbers.
    EXPECT_NEAR(slot->Item()->GetTransform()->LocalPosition().z, slot->adjustedLocalPos.z, 1e-5f);

    world.Step(dt);  // the target stopped: the spring starts from the shift it had
    const float atStop = slot->adjustedLocalPos.z - restZ;
    EXPECT_GT(atStop, 0.1f);
    // Five steps of 0.1 bring the spring to 0.5 seconds, where the curve gives 0.5, so half the
    // shift at the stop is left.
    for (int i = 0; i < 5; ++i) world.Step(dt);
    EXPECT_NEAR(slot->adjustedLocalPos.z - restZ, atStop * 0.5f, 1e-3f);
    // Seven more steps reach 1.2 seconds, past the end of the curve at 1, so slot and item must be
    // back at rest with no shift left over.
    for (int i = 0; i < 7; ++i) world.Step(dt);
    EXPECT_NEAR(slot->adjustedLocalPos.z, restZ, 1e-6f);
    EXPECT_NEAR(slot->Item()->GetTransform()->LocalPosition().z, restZ, 1e-6f);
}
