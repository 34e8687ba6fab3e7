/*
 * Checks the authored upgrade data against the rules the game relies on, then starts the upgrade
 * controller with it. The first tests load the databases and compare stages, prices and types,
 * using the price table as the one source of location prices. The start-up test then verifies that
 * UpgradesController has carried those table prices into the stages. A last test, which needs no
 * assets, confirms that save record names keep distinct hashes. The fixture registers the game and
 * sets the asset root before a test loads anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/storage/DataFolder.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/SaveController.h"
#include "framework/save/StringHash.h"
#include "framework/tween/Tween.h"
#include "game/port/ShipUpgrade.h"
#include "game/progression/AbstractPlayerUpgrade.h"
#include "game/progression/IMultiChoiceUpgrade.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesDatabase.h"
#include "game/session/GameRegistry.h"
#include "tests/support/AuthoredFiles.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::LogCapture;

namespace {

// Location upgrades have values from 100 up, and the second world repeats the first from 200, so
// this holds for both worlds.
bool IsLocation(UpgradeType t) { return static_cast<int>(t) >= 100; }

// The stages the price table prices: all but the premium ones at the end.
int PricedStages(const BaseUpgrade& u) {
    // Walks back from the last stage while it is premium. Stage 0 is never examined, so an upgrade
    // with stages yields at least 1; five stages of which the last two are premium yield 3.
    int n = u.UpgradesCount();
    while (n > 1 && u.StageAt(n - 1)->IsPremium()) --n;
    return n;
}
// Searching backwards from position 0 can match only at the start of the name, which makes this a
// prefix test.
bool IsBoat(UpgradeType t) { return engine::EnumToString(t).rfind("Boat_", 0) == 0; }
bool IsPlayer(UpgradeType t) {
    return t == UpgradeType::PlayerMoveSpeed || t == UpgradeType::PlayerCapacity || t == UpgradeType::PlayerFishing;
}

class UpgradeData : public ::testing::Test {
protected:
    UpgradeData() {
        // Every kind the data may name, the stations' own upgrade kinds included.
        RegisterGame();
        // The root must be in place before the first Load, because the tests name assets by
        // relative path.
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    }
    // Loaded assets are shared through a global store, and the start-up test changes stage prices,
    // so nothing loaded may carry over to the next test.
    ~UpgradeData() override { engine::Assets::Clear(); }
};

}  // namespace

TEST_F(UpgradeData, EveryUpgradesDatabaseLoadsAndHoldsEveryUpgradeTypeOnce) {
    const std::vector<std::string> paths = test_support::AuthoredAssetsOfType("UpgradesDatabase");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Capture starts before the load, so that even a warning raised while reading the file
        // fails the test.
        LogCapture log;
        // Loading is strict: a type name that is no UpgradeType member fails the file.
        auto db = engine::Assets::Load<UpgradesDatabase>(path);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(log.Entries().size(), 0u);

        std::map<UpgradeType, int> count;
        for (const auto& ref : db->upgrades) {
            // A null reference has to end the test here, because the next line dereferences it.
            ASSERT_NE(ref.Get(), nullptr);
            const BaseUpgrade& u = *ref;
            SCOPED_TRACE(engine::EnumToString(u.upgradeType));
            ++count[u.upgradeType];
            ASSERT_GE(u.UpgradesCount(), 1);
            // The interface an upgrade implements must agree with its type in both directions:
            // boats, and no other types, offer options.
            EXPECT_EQ(dynamic_cast<const IMultiChoiceUpgrade*>(&u) != nullptr, IsBoat(u.upgradeType));
            EXPECT_EQ(dynamic_cast<const IPlayerUpgrade*>(&u) != nullptr, IsPlayer(u.upgradeType));
            EXPECT_FALSE(u.title.empty());
            for (int i = 0; i < u.UpgradesCount(); ++i) {
                const BaseUpgradeStage* s = u.StageAt(i);
                EXPECT_GE(s->price, 0);
                EXPECT_EQ(s->currencyType, Currency::Type::Money);
                const auto* boat = dynamic_cast<const ShipUpgrade*>(&u);
                // Stage 0 normally comes for free and grants nothing. A boat without an initial
                // body is the exception, since its first stage is itself a purchase and must grant
                // experience under both reward rules.
                if (i == 0 && boat && !boat->hasInitialBody) {
                    // A boat without a starting hull buys its hull: what that grants is what
                    // its zone shows (ShipDataTest).
                    EXPECT_GE(s->xpAmount, 1);
                    EXPECT_GE(s->xpAmountNew, 1);
                } else if (i == 0) {
                    EXPECT_EQ(s->xpAmount, 0);  // the starting stage is never bought
                } else {
                    EXPECT_GE(s->xpAmount, 1);
                    EXPECT_GE(s->xpAmountNew, 1);
                }
                // Location prices are written once, in the price table; the premium stages,
                // which no remote variable prices, keep the one written with them.
                if (IsLocation(u.upgradeType) && s->IsPremium()) {
                    EXPECT_GT(s->price, 0) << "stage " << i;
                } else if (IsLocation(u.upgradeType)) {
                    EXPECT_EQ(s->price, 0) << "stage " << i;
                }
            }
        }
        // Indexing the map yields 0 for a type that was not seen, so a missing upgrade fails here
        // just as a duplicate does. None and Dev_Market1_3 must be absent.
        for (const auto& e : engine::EnumTraits<UpgradeType>::entries) {
            const bool wanted = e.value != UpgradeType::None && e.value != UpgradeType::Dev_Market1_3;
            EXPECT_EQ(count[e.value], wanted ? 1 : 0) << e.name;
        }
    }
}

TEST_F(UpgradeData, ThePriceTableHoldsTheRemoteDefaultsOfEveryLocationUpgrade) {
    auto db = engine::Assets::Load<UpgradesDatabase>("upgrades/UpgradesDatabase.json");
    ASSERT_NE(db, nullptr);
    const UpgradePricesTable* table = db->PriceTable();
    ASSERT_NE(table, nullptr);

    std::map<UpgradeType, const BaseUpgrade*> byType;
    // These are plain pointers into the database, valid for as long as db is held.
    for (const auto& ref : db->upgrades) byType[ref->upgradeType] = ref.Get();
    std::set<std::string> variables;
    std::map<UpgradeType, const UpgradePricesTable::Row*> rows;
    for (const auto& row : table->rows) {
        SCOPED_TRACE(engine::EnumToString(row.upgradeType));
        EXPECT_TRUE(rows.emplace(row.upgradeType, &row).second);
        // Without this stop, indexing byType with an unknown type would insert a null pointer that
        // the next check dereferences.
        ASSERT_TRUE(byType.count(row.upgradeType));
        // No stage keeps a stray price: the row covers every stage up to the premium ones.
        EXPECT_EQ(row.length, PricedStages(*byType[row.upgradeType]));
        for (const auto& e : row.prices) {
            EXPECT_TRUE(variables.insert(e.variable).second) << e.variable;
            EXPECT_GT(e.price, 0);
            // Stage 0 has no variable, and an index equal to the row length would already be past
            // the last priced stage.
            EXPECT_GE(e.index, 1);
            EXPECT_LT(e.index, row.length);
        }
    }
    // Spare variables share one namespace with the priced ones, so a name may not appear in both
    // places, and both count towards the total.
    for (const auto& s : table->spareVariables) EXPECT_TRUE(variables.insert(s.variable).second) << s.variable;
    EXPECT_EQ(variables.size(), 76u);  // with the two interstitial timings, the 78 remote variables
    for (const auto& [type, upgrade] : byType)
        EXPECT_EQ(rows.count(type), IsLocation(type) ? 1u : 0u) << engine::EnumToString(type);

    // The second world mirrors the first, 100 above it.
    for (const auto& [type, row] : rows) {
        // Second-world rows are the twins themselves and are skipped. A first-world type of value
        // 192, for example, is matched with 292.
        if (static_cast<int>(type) >= 200) continue;
        const auto twin = rows.find(static_cast<UpgradeType>(static_cast<int>(type) + 100));
        ASSERT_NE(twin, rows.end()) << engine::EnumToString(type);
        ASSERT_EQ(twin->second->prices.size(), row->prices.size());
        EXPECT_EQ(twin->second->length, row->length);
        for (size_t i = 0; i < row->prices.size(); ++i) {
            EXPECT_EQ(twin->second->prices[i].index, row->prices[i].index);
            EXPECT_EQ(twin->second->prices[i].variable.rfind("WTWO_", 0), 0u);
        }
    }
    // The row has five stages. Table entries must be above 0, so the two zeros are stages without
    // an entry: DefaultPrices fills those with 0 and puts each other price at its own index.
    EXPECT_EQ(UpgradePricesTable::DefaultPrices(*rows.at(UpgradeType::Boat_L1_D1_N1)),
              (std::vector<std::int32_t>{0, 0, 30, 120, 500}));
    EXPECT_EQ(UpgradePricesTable::DefaultPrices(*rows.at(UpgradeType::FoodPlace_L2_D3_N1)),
              (std::vector<std::int32_t>{0, 11100000}));
}

// The registry gives the table's prices to the stages: what a purchase zone shows.
TEST_F(UpgradeData, AfterStartUpTheStagesCostTheRemoteDefaults) {
    const fs::path dir = fs::path(HF_TEST_OUTPUT) / "upgrades" / "AfterStartUp";
    // The folder is emptied before it is set, so records left by an earlier run cannot influence
    // this start.
    fs::remove_all(dir);
    engine::DataFolder::Set(dir);
    engine::World world;
    Tween::ResetState();
    world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
    world.SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 0));
    SaveController::Reset();
    SaveController::Initialise(0, true);
    auto db = engine::Assets::Load<UpgradesDatabase>("upgrades/UpgradesDatabase.json");
    ASSERT_NE(db, nullptr);
    // Capture begins after the load, so the error count covers the controller's initialisation
    // alone.
    LogCapture log;
    UpgradesController::Initialise(db);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    for (const auto& row : db->PriceTable()->rows) {
        const BaseUpgrade* u = UpgradesController::GetUpgradeByType(row.upgradeType);
        ASSERT_NE(u, nullptr);
        // This array is only as long as the row, which covers the priced stages. The condition
        // below therefore also guards the index, and premium stages are compared with their own
        // authored price.
        const auto prices = UpgradePricesTable::DefaultPrices(row);
        for (int i = 0; i < u->UpgradesCount(); ++i)
            EXPECT_EQ(u->GetUpgradeCost(i),
                      i < PricedStages(*u) ? prices[static_cast<size_t>(i)] : u->StageAt(i)->price);
    }
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::Boat_L1_D1_N1)->GetUpgradeCost(1), 0);
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::PierWorkers_L2_D3_N1)->GetUpgradeCost(2), 2100000);
    EXPECT_EQ(UpgradesController::GetPlayerUpgrades().size(), 3u);
    // The controllers and the tween system hold static state that would outlive the local world,
    // so it is reset before the test ends.
    UpgradesController::ResetState();
    SaveController::Reset();
    Tween::ResetState();
    engine::DataFolder::Reset();
}

TEST(UpgradeSaveNames, NoTwoFixedSaveRecordNamesShareAHash) {
    // The fixed names are gathered with one name per upgrade type, None included, because they are
    // all hashed by the same function.
    std::vector<std::string> names = {CurrenciesController::SaveName(Currency::Type::Money),
                                      CurrenciesController::SaveName(Currency::Type::Gems), "Experience", "Tasks Save"};
    for (const auto& e : engine::EnumTraits<UpgradeType>::entries)
        names.push_back(UpgradesController::SaveName(e.value));
    EXPECT_EQ(names[0], "currency:0");
    std::map<std::int32_t, std::string> seen;
    for (const std::string& name : names) {
        // A failed emplace leaves the first entry in place, so the iterator still gives the name
        // that took the hash and the message can show both.
        const auto [it, fresh] = seen.emplace(GetLegacyHash(name), name);
        EXPECT_TRUE(fresh) << name << " shares its key with " << it->second;
    }
    // The member names themselves, which the record names carry, are distinct too.
    std::set<std::int32_t> memberHashes;
    for (const auto& e : engine::EnumTraits<UpgradeType>::entries)
        EXPECT_TRUE(memberHashes.insert(GetLegacyHash(e.name)).second) << e.name;
}
