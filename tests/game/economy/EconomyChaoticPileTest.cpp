/*
 * These tests drive piles whose places come from a list of column positions, and check how many
 * items they hold, which item leaves next and where the others move. A shared fixture builds each
 * pile, and the tests then fill it in batches over stepped frames, or store single items instantly
 * or by flight. Results are read back through counts, slots and local heights. The last test seeds
 * the random generator so that the fish jumper's choices are predictable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/economy/ChaoticFishJumper.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileChaoticBehavior.h"
#include "game/economy/ResourcePileChaoticQueueBehavior.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/HeldFlights.h"
#include "tests/support/PileLayouts.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;
using test_support::ColumnPositions;
using test_support::HeldFlights;

namespace {

class ChaoticPileTest : public test_support::EconomyTest {
protected:
    ChaoticPileTest() : EconomyTest(3) {}

    // T picks the withdrawal rule under test. The pile stands at (0, 1, 4), away from the origin,
    // so an item's local and world positions differ and the tests must say which one they mean.
    template <class T>
    T* Pile(std::shared_ptr<ChaoticPilePositionsData> positions, bool isFish = false) {
        // The positions and the fish flag are assigned after AddComponent but before EndBatch, so
        // the pile has both by the time the batch closes.
        world.BeginBatch();
        engine::GameObject* g = world.CreateGameObject("Pile");
        g->GetTransform()->SetPosition({0, 1, 4});
        T* pile = g->AddComponent<T>();
        pile->positionData = engine::AssetRef<ChaoticPilePositionsData>("", std::move(positions));
        pile->isFish = isFish;
        world.EndBatch();
        return pile;
    }
    static ResourceBehavior* Item(ResourceType type = ResourceType::Fish_1) {
        return ResourceManager::GetResource(type);
    }
};

}  // namespace

TEST_F(ChaoticPileTest, AHoldOf120FillsWith50ThenFiftyThenTwentyOneBatchAFrame) {
    auto* hold = Pile<ResourcePileChaoticBehavior>(ColumnPositions(120, 0.01f), true);
    std::vector<int> counts;
    int filled = 0;
    // Both handlers are attached before Fill because the first batch is stored inside that call;
    // connected later, they would miss the count of 50.
    hold->OnCountChanged += [&](int n) { counts.push_back(n); };
    hold->OnFilled += [&] {
        ++filled;
        // The pile must already hold everything when the event is raised, not one batch later.
        EXPECT_EQ(hold->Count(), 120);
    };
    hold->Fill(ResourceType::Fish_2);
    EXPECT_EQ(hold->Count(), 50);
    EXPECT_EQ(hold->requiredResource, ResourceType::Fish_2);
    EXPECT_TRUE(hold->FishJumper()->Enabled());
    world.Step(1.0f / 60);
    EXPECT_EQ(hold->Count(), 100);
    world.Step(1.0f / 60);
    EXPECT_EQ(hold->Count(), 120);
    EXPECT_TRUE(hold->IsFull());
    EXPECT_FALSE(hold->IsFilling());
    // The count is reported once per batch, not once per item: 50, then 50 more, then the 20 left
    // of 120.
    EXPECT_EQ(counts, (std::vector<int>{50, 100, 120}));
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(hold->CountType(ResourceType::Fish_2), 120);
}

TEST_F(ChaoticPileTest, ClearDuringAFillStopsItAndTheNextFillStartsOver) {
    auto* hold = Pile<ResourcePileChaoticBehavior>(ColumnPositions(120, 0.01f));
    hold->Fill(ResourceType::Fish_1);
    hold->Fill(ResourceType::Fish_1);  // one fill at a time
    EXPECT_EQ(hold->Count(), 50);
    hold->Clear();
    EXPECT_FALSE(hold->IsFilling());
    // A frame that would have brought the second batch must add nothing after Clear.
    world.Step(1.0f / 60);
    EXPECT_EQ(hold->Count(), 0);
    hold->Fill(ResourceType::Fish_1);
    // Fill places 50 at once, so two frames are enough for the remaining 50 and 20.
    world.StepFrames(2, 1.0f / 60);
    EXPECT_EQ(hold->Count(), 120);
}

TEST_F(ChaoticPileTest, AMaxSizeBelowThePositionsIsTheCapacity) {
    auto* hold = Pile<ResourcePileChaoticBehavior>(ColumnPositions(120, 0.01f));
    hold->SetMaxSize(30);
    EXPECT_EQ(hold->Capacity(), 30);
    hold->Fill(ResourceType::Fish_1);
    // The batch of 50 is cut to the capacity of 30, so the pile is full without a single frame
    // passing.
    EXPECT_EQ(hold->Count(), 30);
    EXPECT_TRUE(hold->IsFull());
    EXPECT_FALSE(hold->Store(Item()));
    hold->SetMaxSize(500);  // never beyond the authored positions
    EXPECT_EQ(hold->Capacity(), 120);
}

TEST_F(ChaoticPileTest, ALastInFirstOutPileClosesAHoleWithItsTopItem) {
    auto* pile = Pile<ResourcePileChaoticBehavior>(ColumnPositions(6));
    ResourceBehavior* a = Item(ResourceType::Fish_1);
    ResourceBehavior* b = Item(ResourceType::Fish_2);
    ResourceBehavior* c = Item(ResourceType::Fish_3);
    for (ResourceBehavior* i : {a, b, c}) ASSERT_TRUE(pile->StoreInstant(i));
    const auto& slots = pile->Slots();
    // The items sit in slots 0, 1 and 2 as a, b, c. Taking a from slot 0 brings c down into it,
    // leaving c, b, so b is now the next to leave.
    EXPECT_EQ(pile->Withdraw(ResourceType::Fish_1), a);
    EXPECT_EQ(slots[0]->Item(), c);
    EXPECT_EQ(slots[1]->Item(), b);
    EXPECT_EQ(c->GetTransform()->Parent(), pile->GetTransform());
    EXPECT_NEAR(c->GetTransform()->LocalPosition().y, slots[0]->initialLocalPos.y, 1e-6f);
    EXPECT_EQ(pile->GetLast<ResourceBehavior>(), b);
    EXPECT_EQ(pile->WithdrawFromTop(), b);
    EXPECT_EQ(pile->WithdrawFromTop(), c);
    EXPECT_EQ(pile->WithdrawFromTop(), nullptr);
}

TEST_F(ChaoticPileTest, AQueueGivesNothingUntilItsBottomItemHasLandedThenMovesTheColumnDown) {
    HeldFlights* flights = world.CreateGameObject("Flights")->AddComponent<HeldFlights>();
    auto* queue = Pile<ResourcePileChaoticQueueBehavior>(ColumnPositions(4));
    ResourceBehavior* first = Item(ResourceType::Fish_1);
    ResourceBehavior* second = Item(ResourceType::Fish_2);
    ASSERT_TRUE(queue->Store(first));
    ASSERT_TRUE(queue->Store(second));
    // Count includes items still in flight, while IsEmpty asks whether the bottom item can be
    // taken, so a count of 2 and an empty queue hold together here.
    EXPECT_EQ(queue->Count(), 2);
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_EQ(queue->WithdrawFromTop(), nullptr);
    flights->LandAll();
    ASSERT_FALSE(queue->IsEmpty());

    // Local heights of the four places, 0.25 apart from 0.1 upwards.
    const std::vector<float> before = {0.1f, 0.35f, 0.6f, 0.85f};
    EXPECT_EQ(queue->Withdraw(ResourceType::Fish_6), first);  // any type: the bottom item
    const auto& slots = queue->Slots();
    // The second item drops from 0.35 to 0.1, and the vacated slot goes to the end of the list at
    // height 0.85.
    EXPECT_EQ(slots[0]->Item(), second);
    EXPECT_NEAR(slots[0]->initialLocalPos.y, before[0], 1e-5f);
    EXPECT_NEAR(second->GetTransform()->LocalPosition().y, before[0], 1e-5f);
    EXPECT_NEAR(slots[2]->initialLocalPos.y, before[2], 1e-5f);
    EXPECT_NEAR(slots[3]->initialLocalPos.y, before[3], 1e-5f);  // the recycled place tops the column
    EXPECT_EQ(queue->Count(), 1);

    ResourceBehavior* third = Item(ResourceType::Fish_3);
    ASSERT_TRUE(queue->StoreInstant(third));
    // With one item left in slot 0, the newcomer takes slot 1 at 0.35.
    EXPECT_NEAR(third->GetTransform()->LocalPosition().y, before[1], 1e-5f);
    EXPECT_EQ(queue->WithdrawFromTop(), second);

    // An item still flying in is left to its flight when the column moves; it lands in its
    // slot's new place.
    ResourceBehavior* flying = Item(ResourceType::Fish_4);
    // A height of 9 is far from every place in the column, so any move made by the queue would
    // show.
    flying->GetTransform()->SetPosition({9, 9, 9});
    ASSERT_TRUE(queue->Store(flying));
    EXPECT_EQ(queue->WithdrawFromTop(), third);
    EXPECT_NEAR(flying->GetTransform()->Position().y, 9.0f, 1e-5f);
    EXPECT_TRUE(queue->IsEmpty());  // its bottom item has not landed
    flights->LandAll();
    EXPECT_EQ(queue->Slots()[0]->Item(), flying);
    // The flight began towards slot 1 at 0.35, but the slot has since moved down to 0.1.
    EXPECT_NEAR(flying->GetTransform()->LocalPosition().y, before[0], 1e-5f);
    EXPECT_EQ(queue->WithdrawFromTop(), flying);
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(ChaoticPileTest, AMissingItemIsRefusedWithALogLine) {
    auto* pile = Pile<ResourcePileChaoticBehavior>(ColumnPositions(2));
    engine::LogCapture log;
    EXPECT_FALSE(pile->Store(nullptr));
    // A bare nullptr carries no item type, so the cast states which pointer is meant.
    EXPECT_FALSE(pile->StoreInstant(static_cast<ResourceBehavior*>(nullptr)));
    EXPECT_EQ(log.Count("Trying to store null ref resource"), 2);
    EXPECT_EQ(pile->Count(), 0);
}

TEST_F(ChaoticPileTest, FishJumpOnlyWhileThePileHoldsFishAndNotAfterAFlex) {
    auto* pile = Pile<ResourcePileChaoticBehavior>(ColumnPositions(4), true);
    ChaoticFishJumper* jumper = pile->FishJumper();
    ASSERT_NE(jumper, nullptr);
    EXPECT_FALSE(jumper->Enabled());
    ResourceBehavior* fish = Item(ResourceType::Fish_1);
    ASSERT_TRUE(pile->StoreInstant(fish));
    EXPECT_TRUE(jumper->Enabled());

    // Seeds whose next draw flexes (above 0.9), or neither flexes nor jumps.
    auto seedWhere = [](auto&& pred) {
        // Tries seeds from 1 upwards with no limit, so a condition that no seed meets would never
        // return. Each seed gets a fresh generator, so the condition sees the same first draws as
        // the code run after InitState.
        for (uint32_t s = 1;; ++s) {
            engine::RandomGenerator g(s);
            if (pred(g)) return s;
        }
    };
    // Zero makes the fish due at once.
    fish->SetNextTimeJump(0);
    engine::Random::InitState(seedWhere([](engine::RandomGenerator& g) { return g.Value() > 0.9f; }));
    jumper->Update();
    EXPECT_EQ(fish->NextTimeJump(), 0);  // a flex is not a jump: asked again next frame
    engine::Random::InitState(seedWhere([](engine::RandomGenerator& g) {
        // The draws are taken in order: the first must be at most 0.9, which rules out a flex, and
        // only then is the second drawn and required to exceed 0.9.
        return g.Value() <= 0.9f && g.Value() > 0.9f;
    }));
    // Update is called directly, so no other code draws a random number between the seeding and
    // the jumper.
    jumper->Update();
    EXPECT_GE(fish->NextTimeJump(), 1.0f);

    ASSERT_EQ(pile->WithdrawFromTop(), fish);
    EXPECT_TRUE(pile->IsEmpty());
    // Taking the last fish switches the jumper off again.
    EXPECT_FALSE(jumper->Enabled());
}
