// The gallery's data: the order of a page's items, random-unlock costs, always-unlocked items,
// video items, and unlocks that outlive a restart. Small categories made here, so each case
// shows its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "services/meta/DataBankSaver.h"
#include "services/meta/gallery/GalleryItems.h"
#include "services/meta/gallery/GalleryParams.h"
#include "tests/support/TestFolder.h"

namespace {

using namespace OrielGames::Internal::MetaSystems;

// Wraps an asset made in the test as a reference that shares ownership with the caller, so the
// test can go on changing the object the model sees.
template <class T>
engine::AssetRef<T> Own(std::shared_ptr<T> asset) {
    return engine::AssetRef<T>("test", std::move(asset));
}

// Wires up one rarity, one category and the params that list both. These assets belong to the
// fixture and live through Restart, while the world, the process state and the loaded preferences
// are replaced. What a test finds after a restart has therefore passed through the stored data.
class GalleryModelTest : public ::testing::Test {
protected:
    // State left by an earlier test is cleared and the preferences are pointed at a fresh folder
    // before the world exists. Restart later reads the same folder.
    void SetUp() override {
        engine::ProcessState::ResetAll();
        dir = test_support::FreshTestFolder("gallerymodel", true);
        engine::Prefs::ResetForTests(dir);
        world = std::make_unique<engine::World>();
        common->label = "Common";
        common->price = 40;
        // Both labels become part of a data key: "Hats" and "Common" give
        // "Unlock_Random_Cost_Hats_Common".
        category->label = "Hats";
        params->rarities.push_back(Own(common));
        params->unlockableTypes.push_back(Own(category));
    }
    void TearDown() override {
        world.reset();
        engine::ProcessState::ResetAll();
        engine::Prefs::ResetForTests({});
    }

    // Adds an item to the category and returns it for further setup. Each key must be unique
    // within a test, since the stored values are found by names such as "Cap_Unlocked" and
    // "Cap_Progress". The watched count gets a key just for video items. Tests that read or unlock
    // items add them first and call params->Initialize() afterwards.
    std::shared_ptr<GalleryUnlockableAsset> Item(const std::string& key, AssetUnlockMode mode) {
        auto item = std::make_shared<GalleryUnlockableAsset>();
        item->unlockMode = mode;
        item->rarity = Own(common);
        item->isUnlocked.dataKey = key + "_Unlocked";
        item->progression.dataKey = key + "_Progress";
        if (mode == AssetUnlockMode::RewardVideo) item->watchedRv.dataKey = key + "_Watched";
        category->unlockableAssets.push_back(Own(item));
        return item;
    }
    // The game closed (its data bank written as on leaving) and started again.
    void Restart() {
        // Both banks have to be written into the preferences before those are saved, and saved
        // before the reset, or the values would be lost with the process state. A failed ASSERT
        // here leaves Restart but not the test that called it.
        DataBankSaver<int>::Save();
        DataBankSaver<bool>::Save();
        ASSERT_TRUE(engine::Prefs::Save());
        world.reset();
        engine::ProcessState::ResetAll();
        engine::Prefs::ResetForTests(dir);
        world = std::make_unique<engine::World>();
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<GalleryUnlockableItemRarity> common = std::make_shared<GalleryUnlockableItemRarity>();
    std::shared_ptr<GalleryUnlockableType> category = std::make_shared<GalleryUnlockableType>();
    std::shared_ptr<GalleryParams> params = std::make_shared<GalleryParams>();
};

// A standard sort needs a strict weak ordering: never a < a, never both a < b and b < a, and
// "neither before the other" passed on. Items that only tie (same way, same count) must compare
// equal, not "greater" both ways.
TEST_F(GalleryModelTest, ThePageOrderIsAStrictWeakOrderingWithPriceItemsFirst) {
    // One item per row: how it unlocks, whether it is always unlocked, and how many videos it
    // needs.
    struct Row {
        const char* name;
        AssetUnlockMode mode;
        bool always;
        int videos;
    };
    // The rows are deliberately out of page order and hold ties: two price items, two random items
    // and two video items with a count of 3. "free" has the Price mode too, so its place at the
    // front comes from the always flag.
    const Row rows[] = {
        {"video3", AssetUnlockMode::RewardVideo, false, 3},  {"random", AssetUnlockMode::Random, false, 3},
        {"price", AssetUnlockMode::Price, false, 3},         {"video1", AssetUnlockMode::RewardVideo, false, 1},
        {"vip", AssetUnlockMode::Subscription, false, 3},    {"free", AssetUnlockMode::Price, true, 3},
        {"video3b", AssetUnlockMode::RewardVideo, false, 3}, {"shop", AssetUnlockMode::IAP, false, 3},
        {"random2", AssetUnlockMode::Random, false, 3},      {"price2", AssetUnlockMode::Price, false, 3},
    };
    std::vector<std::shared_ptr<GalleryUnlockableAsset>> items;
    std::vector<std::string> names;
    for (const Row& row : rows) {
        auto item = Item(row.name, row.mode);
        item->isAlwaysUnlocked = row.always;
        item->rvCountToUnlock = row.videos;
        item->displayName = row.name;
        items.push_back(item);
    }
    const auto before = [](const auto& a, const auto& b) { return GalleryItemOrder(*a, *b); };
    // Tries each triple of the ten items, 1000 in all, because a broken ordering may show up in a
    // single combination. With such an ordering, std::stable_sort has undefined behaviour.
    for (const auto& a : items) {
        EXPECT_FALSE(before(a, a)) << a->displayName << " sorts before itself";
        for (const auto& b : items) {
            EXPECT_FALSE(before(a, b) && before(b, a)) << a->displayName << " and " << b->displayName;
            for (const auto& c : items) {
                // Two items tie when neither sorts before the other. If a ties with b and b with
                // c, then a must tie with c, or the groups of equal items would not be well
                // defined.
                const bool abTie = !before(a, b) && !before(b, a);
                const bool bcTie = !before(b, c) && !before(c, b);
                const bool acTie = !before(a, c) && !before(c, a);
                if (abTie && bcTie) {
                    EXPECT_TRUE(acTie) << a->displayName << ", " << b->displayName << ", " << c->displayName;
                }
                if (before(a, b) && before(b, c)) {
                    EXPECT_TRUE(before(a, c));
                }
            }
        }
    }
    // A stable sort is needed for the expected list: "price" stays ahead of "price2" and "video3"
    // ahead of "video3b" because they were authored that way. Among the video items the lower
    // count comes first, so "video1" leads.
    std::stable_sort(items.begin(), items.end(), before);
    for (const auto& item : items) names.push_back(item->displayName);
    const std::vector<std::string> expected = {"free",    "price", "price2", "video1", "video3",
                                               "video3b", "shop",  "vip",    "random", "random2"};
    EXPECT_EQ(names, expected) << "ties keep the authored order";
}

// A random unlock left at its defaults starts at 100 and grows by 100; the cost is saved.
TEST_F(GalleryModelTest, ARandomUnlockCostStartsAtItsDefaultAndGrowsByItsStepAcrossARestart) {
    // The two numbers are the starting cost and the step: 100, then 200 after one raise and 300
    // after two.
    category->randomUnlocks.push_back(RandomUnlockData{Own(common), {}, true, 100, 100});
    params->Initialize();
    // The pointer is kept across the raises and reads the new cost through the same accessor.
    // After the restart the accessor is looked up again.
    const DataAccessor<int>* cost = category->GetRandomUnlockCost(common.get());
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->dataKey, "Unlock_Random_Cost_Hats_Common");
    EXPECT_EQ(cost->Value(), 100);
    category->RaiseRandomUnlockCost(common.get());
    category->RaiseRandomUnlockCost(common.get());
    EXPECT_EQ(cost->Value(), 300);

    Restart();
    // Initialize must keep a stored cost: putting the default back here would give 100 instead of
    // 300. Going back to 100 is left to Reset.
    params->Initialize();
    EXPECT_EQ(category->GetRandomUnlockCost(common.get())->Value(), 300);
    category->Reset();
    EXPECT_EQ(category->GetRandomUnlockCost(common.get())->Value(), 100);
    // A rarity without an entry has no cost at all.
    auto rare = std::make_shared<GalleryUnlockableItemRarity>();
    EXPECT_EQ(category->GetRandomUnlockCost(rare.get()), nullptr);
}

TEST_F(GalleryModelTest, AnAlwaysUnlockedItemComesBackUnlockedAfterAResetUnlessIgnored) {
    auto item = Item("Cap", AssetUnlockMode::Price);
    item->isAlwaysUnlocked = true;
    params->Initialize();
    EXPECT_TRUE(item->IsUnlocked());
    EXPECT_EQ(item->Progression(), 100);
    // Reset locks an ordinary item, but the always flag opens this one again within the same call,
    // so no second Initialize is needed.
    item->Reset();
    EXPECT_TRUE(item->IsUnlocked());

    // With this flag set, the same Reset leaves the item locked at progression 0, even though
    // isAlwaysUnlocked is still true.
    item->IgnoreAlwaysUnlocked = true;
    item->Reset();
    EXPECT_FALSE(item->IsUnlocked());
    EXPECT_EQ(item->Progression(), 0);
}

TEST_F(GalleryModelTest, AVideoItemUnlocksOnItsThirdVideoAndFurtherVideosChangeNothing) {
    auto item = Item("Scarf", AssetUnlockMode::RewardVideo);
    item->rvCountToUnlock = 3;
    std::vector<GalleryUnlockableAsset*> unlocked;
    // Connected before Initialize, so an announcement made while initializing would be counted
    // too. The connection is held in a local for the length of the test.
    auto heard = params->onItemUnlocked.Connect([&](GalleryUnlockableAsset* a) { unlocked.push_back(a); });
    params->Initialize();
    // Counts 1 and 2 stay below the needed 3. Nothing here calls Unlock: writing the watched count
    // is enough, and the third write unlocks the item.
    for (int video = 1; video <= 2; ++video) item->watchedRv.SetValue(item->watchedRv.Value() + 1);
    EXPECT_FALSE(item->IsUnlocked());
    item->watchedRv.SetValue(item->watchedRv.Value() + 1);
    EXPECT_TRUE(item->IsUnlocked());
    // A fourth video takes the count past the limit. The item is already unlocked, so the list of
    // announcements must still hold one entry.
    item->watchedRv.SetValue(item->watchedRv.Value() + 1);
    EXPECT_EQ(unlocked, std::vector<GalleryUnlockableAsset*>{item.get()}) << "announced once";
    EXPECT_FALSE(item->Unlock()) << "nothing changes a second time";
}

// What a player unlocked, and the videos counted towards another item, are still there after a
// restart; an item stored locked with a full progression is set back to 0.
TEST_F(GalleryModelTest, UnlocksAndCountedVideosOutliveARestart) {
    // One item is unlocked outright and the other is left part of the way, with two videos
    // counted, so the restart has to carry both kinds of progress.
    auto won = Item("Boots", AssetUnlockMode::Random);
    auto half = Item("Cape", AssetUnlockMode::RewardVideo);
    params->Initialize();
    EXPECT_TRUE(won->Unlock());
    half->watchedRv.SetValue(2);
    Restart();
    // Written after the restart and before Initialize, this makes the stored data contradict
    // itself: "Cape" is locked but has progression 100. Initialize settles it in favour of the
    // lock and sets the progression to 0, while the two counted videos stay.
    DataBank<int>::SetValue("Cape_Progress", 100);
    params->Initialize();
    EXPECT_TRUE(won->IsUnlocked());
    EXPECT_EQ(won->Progression(), 100);
    EXPECT_FALSE(half->IsUnlocked());
    EXPECT_EQ(half->watchedRv.Value(), 2);
    EXPECT_EQ(half->Progression(), 0);
    // "Boots" is in the same category but came back unlocked, so the locked list holds "Cape"
    // alone.
    EXPECT_EQ(category->GetLockedItems(), std::vector<GalleryUnlockableAsset*>{half.get()});
}

}  // namespace
