// The developer pile tools and the contents record a grid pile can keep.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Assets.h"
#include "game/economy/PilePositionsTester.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ResourcePileSave.h"
#include "game/economy/ResourcePileTesterBehavior.h"
#include "tests/support/EconomyTest.h"

using namespace Brightwell::HarborFalcon;
using engine::Vector3;
using Types = std::vector<ResourceType>;

namespace {

constexpr ResourceType F1 = ResourceType::Fish_1;
constexpr ResourceType F2 = ResourceType::Fish_2;
constexpr ResourceType Box = ResourceType::Box;

// Each test builds its piles through Pile and fills them with items from Item, so slot counts and
// item order are known exactly and the expected lists can be written out by hand.
class PileToolsTest : public test_support::EconomyTest {
protected:
    PileToolsTest() : EconomyTest(5) {}

    // A built, orderly pile of `columns` x 1 x `layers` slots.
    ResourcePileBehavior* Pile(int columns, int layers) {
        // With resources of size 1 on every axis, the dimensions are the slot counts: columns
        // along x, layers along y and a single row along z. Pile(2, 3) therefore has 2 x 3 x 1 = 6
        // slots.
        auto data = std::make_shared<ResourcePileData>();
        data->dimensions = {static_cast<float>(columns), static_cast<float>(layers), 1};
        data->resourceDimensions = {1, 1, 1};
        data->isOrderly = true;
        data->scaleDuration = 0;
        // The data is assigned before the batch ends, so the component has its layout by then;
        // BuildGrid comes last because it needs that layout.
        world.BeginBatch();
        auto* pile = world.CreateGameObject("Pile")->AddComponent<ResourcePileBehavior>();
        pile->data = engine::AssetRef<ResourcePileData>("", std::move(data));
        world.EndBatch();
        pile->BuildGrid();
        return pile;
    }
    static ResourceBehavior* Item(ResourceType type) { return ResourceManager::GetResource(type); }
    static engine::TemplateRef Template(const std::string& path) {
        std::string error;
        auto data = engine::Assets::LoadTemplate(path, error);
        // ASSERT_NE would not compile in a helper that returns a value, so a failed load is only
        // recorded here, with the loader's message, and the reference is still built around the
        // null data.
        EXPECT_NE(data, nullptr) << error;
        return engine::TemplateRef(path, data);
    }
};

TEST_F(PileToolsTest, RemovingATypeTakesItsLastOccurrenceAndAnAbsentOneChangesNothing) {
    struct Case {
        Types before;
        ResourceType removed;
        Types after;
    };
    // In the first case the F1 at index 2 goes and the one at index 0 stays. Removing the first
    // occurrence would give {F2, F1, Box} instead, so the duplicate is what tells the two apart.
    const Case cases[] = {
        {{F1, F2, F1, Box}, F1, {F1, F2, Box}},
        {{F1, F2}, Box, {F1, F2}},
        {{}, F1, {}},
        {{F2}, F2, {}},
    };
    for (const Case& c : cases) {
        ResourcePileSave record;
        record.storedResources = c.before;
        // Init fills the working list from storedResources, so the stored form has to be set
        // before it.
        record.Init();
        record.RemoveResource(c.removed);
        EXPECT_EQ(record.storedResourcesList, c.after);
        EXPECT_EQ(record.storedResources, c.before) << "the stored form changes only with Flush";
        record.Flush();
        EXPECT_EQ(record.storedResources, c.after);
    }
}

TEST_F(PileToolsTest, APileWithARecordWritesItsStoresAndWithdrawalsOnly) {
    ResourcePileBehavior* pile = Pile(2, 3);
    auto record = std::make_shared<ResourcePileSave>();
    pile->SetContentsRecord(record);

    ASSERT_TRUE(pile->Store(Item(F1)));
    ASSERT_TRUE(pile->StoreInstant(Item(F2)));
    // The vector overload records its items in vector order, Box before F1, and brings the pile to
    // 4 of its 6 slots.
    pile->StoreInstant(std::vector<ResourceBehavior*>{Item(Box), Item(F1)});
    EXPECT_EQ(record->storedResourcesList, (Types{F1, F2, Box, F1}));

    // The record now holds F1 at indices 0 and 3; the withdrawal drops index 3. The item handed
    // out belongs to the caller, who returns it to the pool.
    ResourceBehavior* out = pile->Withdraw(F1);
    ASSERT_NE(out, nullptr);
    out->ReturnToPool();
    EXPECT_EQ(record->storedResourcesList, (Types{F1, F2, Box}));
    EXPECT_EQ(pile->Withdraw(ResourceType::Fish_3), nullptr);
    EXPECT_EQ(record->storedResourcesList, (Types{F1, F2, Box}));

    // Taking from the top and clearing leave the record as it was.
    if (ResourceBehavior* top = pile->WithdrawFromTop()) top->ReturnToPool();
    // From here pile and record disagree: the pile ends with no items while the record still lists
    // three.
    pile->Clear();
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_EQ(record->storedResourcesList, (Types{F1, F2, Box}));
}

TEST_F(PileToolsTest, ASnapshotRestoresIntoAnotherPileUntilItIsFull) {
    ResourcePileBehavior* pile = Pile(2, 2);
    // F1 and F2 fill the two bottom slots, so Box starts the second layer.
    for (ResourceType t : {F1, F2, Box}) ASSERT_TRUE(pile->StoreInstant(Item(t)));
    // Bottom layer first, newest first within a layer.
    EXPECT_EQ(pile->GetSnapShot(), (Types{F2, F1, Box}));

    ResourcePileBehavior* copy = Pile(2, 2);
    // StoreAll stores in list order, so F2 goes in first and F1 becomes the newest of the bottom
    // layer. One round trip thus swaps those two, while Box, alone in its layer, keeps its place.
    copy->StoreAll(pile->GetSnapShot());
    EXPECT_EQ(copy->GetSnapShot(), (Types{F1, F2, Box}));

    ResourcePileBehavior* small = Pile(1, 2);
    // Two slots take F1 and F2, and the remaining three types are dropped. With one slot per layer
    // nothing is reversed.
    small->StoreAll({F1, F2, Box, F1, F2});
    EXPECT_TRUE(small->IsFull());
    EXPECT_EQ(small->Count(), 2);
    EXPECT_EQ(small->GetSnapShot(), (Types{F1, F2}));
}

TEST_F(PileToolsTest, TheTesterSpawnsTenItemsATenthOfASecondApartAndWithdrawsByType) {
    // Sixteen slots leave room for ten boxes and a fish, so a full pile can't be what stops the
    // spawning at ten.
    ResourcePileBehavior* pile = Pile(4, 4);
    engine::GameObject* object = world.CreateGameObject("Tester");
    object->GetTransform()->SetPosition({2, 0, 1});
    auto* tester = object->AddComponent<ResourcePileTesterBehavior>();
    tester->pile = pile;
    tester->type1 = Template("templates/resources/Box.json");
    tester->type2 = Template("templates/resources/Fish_1.json");

    tester->SpawnLotsType1();
    EXPECT_EQ(pile->CountType(Box), 1) << "the first comes at once";
    std::vector<int> counts;
    // counts[i] is taken after i + 1 frames, that is (i + 1) x 0.05 s after the first item. Thirty
    // frames cover 1.5 s, well past the tenth item, so an eleventh would show in the last count.
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(0.05f);
        counts.push_back(pile->CountType(Box));
    }
    // One more every other frame of 0.05 s, until ten.
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[3], 3);
    // Index 17 is 18 frames or 0.9 s in: the first item plus 18 / 2 = 9 more.
    EXPECT_EQ(counts[17], 10);
    EXPECT_EQ(counts.back(), 10);

    tester->SpawnType2();
    EXPECT_EQ(pile->CountType(F1), 1);
    tester->WithdrawType2();
    tester->WithdrawType1();
    EXPECT_EQ(pile->CountType(F1), 0);
    EXPECT_EQ(pile->CountType(Box), 9);
    tester->WithdrawType2();  // none left: nothing
    EXPECT_EQ(pile->Count(), 9);
}

TEST_F(PileToolsTest, ThePositionsTesterWritesTheLocalPosesOfItsObjects) {
    auto data = std::make_shared<ChaoticPilePositionsData>();
    // The old entry is there so that Save must replace the list; leaving it alone or appending to
    // it would fail the checks below.
    data->resourcePositions = {{{9, 9, 9}, {}}};
    auto* tester = world.CreateGameObject("Positions")->AddComponent<PilePositionsTester>();
    tester->data = engine::AssetRef<ChaoticPilePositionsData>("", data);

    tester->Save();  // nothing placed: an empty list
    EXPECT_TRUE(data->resourcePositions.empty());

    engine::GameObject* parent = world.CreateGameObject("Pile");
    // The parent stands off the origin so that local and world positions differ: the second slot
    // is at x = 2 locally but x = 12 in the world.
    parent->GetTransform()->SetPosition({10, 0, 0});
    for (float x : {1.0f, 2.0f}) {
        engine::GameObject* g = world.CreateGameObject("Slot", parent->GetTransform());
        g->GetTransform()->SetLocalPosition({x, 0.5f, 0});
        // The turn depends on x as well, 90 degrees for the first slot and 180 for the second, so
        // entries saved in the wrong order would be noticed.
        g->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 90 * x, 0));
        tester->objects.emplace_back(g->GetTransform());
    }
    tester->Save();
    ASSERT_EQ(data->resourcePositions.size(), 2u);
    EXPECT_EQ(data->resourcePositions[1].localPos, (Vector3{2, 0.5f, 0}));
    EXPECT_EQ(data->resourcePositions[0].localRotation, engine::Quaternion::Euler(0, 90, 0));
}

}  // namespace
