/*
 * Checks the store's static calls against a small in-memory database and a real save in a fresh
 * folder. A test passes rows to Start, which builds the products, hangs a controller in the world,
 * listens for selections and runs Init. The test then calls the store and compares three things:
 * the unlocked ids held in the save, the selected skin id, and the ids recorded by the listener.
 * Store, save and data folder state is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/store/StoreController.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

using namespace Brightwell;
using engine::LogCapture;

namespace {

// Rows are brace-initialised by position, so the field order is part of the tests: {4, false,
// true} is a shop item and {9, false, false, true} a placeholder. Swapping two of the bools would
// still compile and silently change what those rows mean.
struct ProductRow {
    std::int32_t id;
    bool isDefault = false;
    bool isIAP = false;
    // Picks the placeholder product class in Database; boost is then ignored, because that branch
    // doesn't read it.
    bool dummy = false;
    StorePageName page = StorePageName::Page1;
    BoostType boost = BoostType::None;
};

// The store over a database made here, with its save in the test's own folder.
class StoreControllerTest : public ::testing::Test {
protected:
    // The folder is set before the save starts, so that the save is opened there and not in a
    // folder left by an earlier test.
    StoreControllerTest() {
        dir = test_support::FreshTestFolder("store");
        engine::DataFolder::Set(dir);
        StoreController::ResetState();
        RegisterStoreTypes();
        test_support::StartTestSave();
    }
    // The body runs before the members are destroyed, so the store drops its static state while
    // the world and the controller still exist.
    ~StoreControllerTest() override {
        StoreController::ResetState();
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        engine::DataFolder::Reset();
    }

    static std::shared_ptr<StoreDatabase> Database(const std::vector<ProductRow>& rows) {
        auto db = std::make_shared<StoreDatabase>();
        for (const ProductRow& s : rows) {
            std::shared_ptr<StoreProduct> product;
            if (s.dummy) {
                product = std::make_shared<CommingSoonProduct>();
            } else {
                // The boost is set through the skin pointer before it is converted to the base
                // pointer, which is all the shared code below works with.
                auto skin = std::make_shared<PlayerSkinProduct>();
                skin->boostType = s.boost;
                product = skin;
            }
            product->id = s.id;
            product->isDefault = s.isDefault;
            product->isIAP = s.isIAP;
            product->page = s.page;
            db->products.emplace_back("product", product);
        }
        return db;
    }

    // The listener is connected before Init, because Init itself selects the default products and
    // those events must be recorded too.
    void Start(const std::vector<ProductRow>& rows) {
        controller = world.CreateGameObject("Store")->AddComponent<StoreController>();
        controller->storeDatabase = engine::AssetRef<StoreDatabase>("store", Database(rows));
        // A null product is recorded as -1, so such an event would show up in the list instead of
        // crashing the listener.
        selections =
            StoreController::OnProductSelected.Connect([this](StoreProduct* p) { selected.push_back(p ? p->id : -1); });
        controller->Init();
    }

    // Returns a copy, so a result is a snapshot that later unlocks don't change.
    static std::vector<std::int32_t> Unlocked() { return StoreController::Save()->unlockedProductsIds; }
    static std::int32_t SelectedSkin() {
        return StoreController::GetSelectedProductSkinID(StoreProductType::PlayerSkin);
    }

    std::filesystem::path dir;
    engine::World world;
    StoreController* controller = nullptr;
    Connection selections;
    std::vector<std::int32_t> selected;
};

// Products 1 and 3 are defaults, so the listener hears 1 and then 3, and the later one stays
// selected. Product 2 is neither unlocked nor announced.
TEST_F(StoreControllerTest, FirstLaunchUnlocksEveryDefaultInOrderAndSelectsTheLast) {
    LogCapture log;
    Start({{1, true}, {2}, {3, true}});
    EXPECT_TRUE(log.Contains("[Store Module] Default skins initialization."));
    EXPECT_EQ(Unlocked(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(SelectedSkin(), 3);
    EXPECT_EQ(selected, (std::vector<std::int32_t>{1, 3}));
    EXPECT_TRUE(SaveController::IsSaveRequired());
}

// The stored selection stays 0, an id that no row has. Looking it up logs the miss and falls back
// to the first product in the database, 4, without writing that id back.
TEST_F(StoreControllerTest, WithoutADefaultNothingIsUnlockedAndTheSelectionResolvesToTheFirstProduct) {
    LogCapture log;
    Start({{4}, {5}});
    EXPECT_TRUE(log.ContainsSubstring("[Store Module]: No default skins was found."));
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_EQ(SelectedSkin(), 0);
    // An assertion that stops the test, since the next line dereferences the result.
    ASSERT_NE(StoreController::GetSelectedProduct(StoreProductType::PlayerSkin), nullptr);
    EXPECT_EQ(StoreController::GetSelectedProduct(StoreProductType::PlayerSkin)->id, 4);
    EXPECT_TRUE(log.Contains("Product with id: 0 is not found."));
}

TEST_F(StoreControllerTest, SelectingTakesOnlyUnlockedProductsThatAreNotSelectedYet) {
    Start({{1, true}, {2}});
    // Drops the selection of product 1 that Init announced, so only the calls below are counted.
    selected.clear();
    EXPECT_FALSE(StoreController::TryToSelectProduct(2)) << "locked";
    EXPECT_FALSE(StoreController::TryToSelectProduct(1)) << "already selected";
    EXPECT_TRUE(selected.empty());

    // Unlocking also selects the product, which is why 2 comes first in the recorded list and 1,
    // selected by hand, second.
    StoreController::UnlockProduct(2);
    EXPECT_EQ(SelectedSkin(), 2);
    EXPECT_TRUE(StoreController::TryToSelectProduct(1));
    EXPECT_EQ(selected, (std::vector<std::int32_t>{2, 1}));
    // Unlocking again neither duplicates the id nor loses it.
    StoreController::UnlockProduct(2);
    EXPECT_EQ(Unlocked(), (std::vector<std::int32_t>{1, 2}));
}

// Buying a skin unlocks and selects it in one call; the refused purchase of placeholder 9 leaves
// it locked.
TEST_F(StoreControllerTest, APlaceholderCannotBeBoughtAndASkinAlwaysCan) {
    Start({{1, true}, {2}, {9, false, false, true}});
    EXPECT_FALSE(StoreController::TryToBuyProduct(9));
    EXPECT_FALSE(StoreController::IsProductUnlocked(9));
    EXPECT_TRUE(StoreController::TryToBuyProduct(2));
    EXPECT_EQ(SelectedSkin(), 2);
    EXPECT_TRUE(StoreController::GetProduct(2)->IsUnlocked());
}

TEST_F(StoreControllerTest, RandomUnlocksAndCountsSkipPlaceholdersAndShopItems) {
    // Product 1 is unlocked, 4 is a shop item and 5 a placeholder, which leaves 2 and 3 as the
    // locked ones that count.
    Start({{1, true}, {2}, {3}, {4, false, true}, {5, false, false, true}});
    EXPECT_EQ(StoreController::GetAmountOfLockedProductsByType(StoreProductType::PlayerSkin), 2);
    EXPECT_EQ(StoreController::GetAmountOfUnlockedProductsByType(StoreProductType::PlayerSkin), 1);
    // A fixed seed makes the draws repeatable. Fifty draws from two candidates are ample to meet
    // both, and the set comparison also fails if 1, 4 or 5 is ever drawn.
    engine::Random::InitState(3);
    std::set<std::int32_t> drawn;
    for (int i = 0; i < 50; ++i)
        drawn.insert(StoreController::GetRandomLockedProductByType(StoreProductType::PlayerSkin)->id);
    EXPECT_EQ(drawn, (std::set<std::int32_t>{2, 3}));

    StoreController::UnlockProduct(2);
    StoreController::UnlockProduct(3);
    // Products 4 and 5 are still locked here, yet the result is null: with no candidate left there
    // is no fallback to them.
    EXPECT_EQ(StoreController::GetRandomLockedProductByType(StoreProductType::PlayerSkin), nullptr);
    EXPECT_EQ(StoreController::GetAmountOfLockedProductsByType(StoreProductType::PlayerSkin), 0);
}

TEST_F(StoreControllerTest, DeveloperUnlockAllKeepsTheSelectionAndLockAllKeepsItToo) {
    Start({{1, true}, {2}, {3}});
    selected.clear();
    // Unlike UnlockProduct, the bulk unlock announces no selection, so the listener's list stays
    // empty.
    StoreController::UnlockAllProducts();
    EXPECT_EQ(Unlocked(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(selected.empty());
    StoreController::TryToSelectProduct(3);
    StoreController::LockAllProducts();
    EXPECT_TRUE(Unlocked().empty());
    // Product 3 remains selected although it is now locked: locking empties the id list and
    // doesn't touch the selection.
    EXPECT_EQ(SelectedSkin(), 3);
}

// Start is not called, so there is neither a controller nor a database. Lookups give null, counts
// give 0, and the two unlock calls don't even mark the save as changed.
TEST_F(StoreControllerTest, BeforeInitEveryCallIsInert) {
    EXPECT_EQ(StoreController::GetProduct(1), nullptr);
    EXPECT_EQ(StoreController::GetSelectedProduct(StoreProductType::PlayerSkin), nullptr);
    EXPECT_FALSE(StoreController::TryToSelectProduct(1));
    EXPECT_FALSE(StoreController::TryToBuyProduct(1));
    StoreController::UnlockProduct(1);
    StoreController::UnlockAllProducts();
    EXPECT_EQ(StoreController::GetRandomLockedProductByType(StoreProductType::PlayerSkin), nullptr);
    EXPECT_EQ(StoreController::GetAmountOfUnlockedProductsByType(StoreProductType::PlayerSkin), 0);
    EXPECT_EQ(StoreController::CurrentSkinBoost(), BoostType::None);
    EXPECT_FALSE(SaveController::IsSaveRequired());
}

TEST_F(StoreControllerTest, AMissingDatabaseIsSaidAndTheStoreStaysInert) {
    LogCapture log;
    // Built by hand instead of through Start, to leave storeDatabase unassigned.
    controller = world.CreateGameObject("Store")->AddComponent<StoreController>();
    controller->Init();
    EXPECT_TRUE(log.Contains("[Store Controller] Please assign StoreDatabase"));
    EXPECT_FALSE(StoreController::IsInitialized());
}

TEST_F(StoreControllerTest, TheSelectionAndUnlocksComeBackFromTheSaveFile) {
    Start({{1, true}, {2}, {3, false, false, false, StorePageName::Page1, BoostType::IncomeBoost}});
    // Unlocks and selects 3, so the file holds a selection that differs from the default product
    // 1.
    StoreController::UnlockProduct(3);
    ASSERT_TRUE(SaveController::ForceSave());

    // Acts out a restart: the static store state is dropped and the save is started again from the
    // same folder, so what follows can only come from the file.
    StoreController::ResetState();
    test_support::StartTestSave();
    selected.clear();
    Start({{1, true}, {2}, {3, false, false, false, StorePageName::Page1, BoostType::IncomeBoost}});
    // Default product 1 is not added twice and doesn't take the selection back from 3, so the
    // first-launch step has not run again.
    EXPECT_EQ(Unlocked(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(SelectedSkin(), 3);
    EXPECT_TRUE(selected.empty()) << "a loaded selection is no new selection";
    EXPECT_EQ(StoreController::CurrentSkinBoost(), BoostType::IncomeBoost);
}

TEST_F(StoreControllerTest, PagesAreCountedPerTypeAndEveryPageNameIsInTheMap) {
    // Products 1 and 3 share Page1 and 2 sits on Page3. The single product type therefore uses two
    // distinct pages, while the map has three entries, with an empty list for Page2.
    Start({{1, true}, {2, false, false, false, StorePageName::Page3}, {3, false, false, false, StorePageName::Page1}});
    StoreDatabase* db = StoreController::Database();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetPagesAmountPerProducts(), (std::vector<std::int32_t>{2}));
    auto byPage = db->GetProductsByPageDictionary(StoreProductType::PlayerSkin);
    ASSERT_EQ(byPage.size(), 3u);
    EXPECT_EQ(byPage[StorePageName::Page1].size(), 2u);
    EXPECT_TRUE(byPage[StorePageName::Page2].empty());
    EXPECT_EQ(db->GetAllProductsByPage(StorePageName::Page3).at(0)->id, 2);
    EXPECT_EQ(db->AllTypesList, (std::vector<StoreProductType>{StoreProductType::PlayerSkin}));
}

}  // namespace
