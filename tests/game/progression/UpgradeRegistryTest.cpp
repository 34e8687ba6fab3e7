/*
 * Checks how UpgradesController registers the upgrades of a database and ties them to records in
 * the save. A test fills the database through Make and Add, calls UpgradesController::Initialise,
 * and then reads levels, prices and log lines through the raw pointers Add gave it. The order
 * matters: upgrades and price table go in before Initialise, and a LogCapture is opened just
 * before the calls whose messages are counted. Controllers, save and tween runner keep static
 * state, so the fixture sets it up and clears it around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/save/StringHash.h"
#include "framework/tween/Tween.h"
#include "game/progression/MultiChoiceUpgradeSavableObject.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/progression/SimpleMultiChoiceUpgrade.h"
#include "game/progression/SimpleUpgrade.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::LogCapture;

namespace {

// The stages are default-constructed, so a test that cares about prices fills them in itself. A
// count of 0 is valid and gives an upgrade without stages; a negative count would become a huge
// size in the cast and make resize throw.
template <class U>
std::shared_ptr<U> Make(UpgradeType type, int stages) {
    auto u = std::make_shared<U>();
    u->upgradeType = type;
    u->upgrades.resize(static_cast<size_t>(stages));
    return u;
}

// Counts its set-up calls, to tell a registered asset from a doubled one.
class CountingUpgrade : public SimpleUpgrade {
public:
    // Replaces the base set-up instead of extending it, so a counted upgrade gets no other
    // initialisation from this call.
    void Initialise() override { ++initialised; }
    int initialised = 0;
};

// A game with its save in the test's own folder and a database assembled here.
class UpgradeRegistry : public ::testing::Test {
protected:
    // The data folder is set before the test save starts, so that the save works in this test's
    // folder. The controller is reset last, which leaves registration to the test: nothing is
    // registered until it calls Initialise.
    UpgradeRegistry() {
        dir = test_support::FreshTestFolder("upgrades");
        engine::DataFolder::Set(dir);
        RegisterUpgradeTypes();
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
        world.SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 0));
        test_support::StartTestSave();
        UpgradesController::ResetState();
    }
    // The body runs before the members are destroyed, so the world and the database still exist
    // while the static state that may refer to them is cleared.
    ~UpgradeRegistry() override {
        UpgradesController::ResetState();
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    // The database shares ownership, so the returned pointer stays valid as long as the entry
    // does. Call order becomes database order, which decides between duplicates and sets the order
    // of the player list.
    template <class U>
    U* Add(std::shared_ptr<U> u) {
        database->upgrades.emplace_back("mem", u);
        return u.get();
    }
    // Writes the save, drops it from memory, loads it again and registers the same database. The
    // upgrade objects survive, so pointers taken earlier can be read afterwards. A failed ASSERT
    // here leaves only this helper; the calling test goes on.
    void Restart() {
        ASSERT_TRUE(SaveController::ForceSave());
        SaveController::Reset();
        SaveController::Initialise(0, false);
        UpgradesController::Initialise(database);
    }

    engine::World world;
    fs::path dir;
    std::shared_ptr<UpgradesDatabase> database = std::make_shared<UpgradesDatabase>();
};

}  // namespace

TEST_F(UpgradeRegistry, TheRecordOfAnUpgradeIsNamedAfterTheHashOfItsMemberName) {
    // The hash is part of the record's name in the save, so a changed hash or a renamed enum
    // member would leave existing records unfound. The value is signed, and its minus sign goes
    // into the name.
    EXPECT_EQ(GetLegacyHash("PlayerMoveSpeed"), -882675927);
    EXPECT_EQ(UpgradesController::SaveName(UpgradeType::PlayerMoveSpeed), "upgrades:-882675927");

    PlayerUpgrade* speed = Add(Make<PlayerUpgrade>(UpgradeType::PlayerMoveSpeed, 3));
    SimpleMultiChoiceUpgrade* boat = Add(Make<SimpleMultiChoiceUpgrade>(UpgradeType::Boat_L1_D1_N1, 5));
    UpgradesController::Initialise(database);
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::PlayerMoveSpeed), speed);
    // Comparing pointers shows that the upgrade works on the very record the save holds, so a
    // level change needs no copying back.
    EXPECT_EQ(speed->Save(), SaveController::GetSaveObject<UpgradeSavableObject>("upgrades:-882675927").get());
    // The multi-choice kind gets the multi-choice record.
    EXPECT_NE(dynamic_cast<MultiChoiceUpgradeSavableObject*>(boat->Save()), nullptr);
    EXPECT_EQ(boat->Save(),
              SaveController::GetSaveObject<UpgradeSavableObject>("upgrades:" +
                                                                  std::to_string(GetLegacyHash("Boat_L1_D1_N1")))
                  .get());
}

TEST_F(UpgradeRegistry, AnUnregisteredTypeIsLoggedAndGivesNothing) {
    Add(Make<SimpleUpgrade>(UpgradeType::PierWorkers_L1_D1_N1, 2));
    UpgradesController::Initialise(database);
    // Opened after Initialise, so the counts below cover the two lookups alone.
    LogCapture log;
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::Boat_L2_D3_N1), nullptr);
    EXPECT_EQ(UpgradesController::GetUpgrade<SimpleUpgrade>(UpgradeType::PlayerFishing), nullptr);
    EXPECT_EQ(log.Count("[Perks]: Upgrade with type Boat_L2_D3_N1 isn't registered!"), 1);
    EXPECT_EQ(log.Count("[Perks]: Upgrade with type PlayerFishing isn't registered!"), 1);
    // Registered, but of another class: nothing, and nothing logged.
    log.Clear();
    EXPECT_EQ(UpgradesController::GetUpgrade<PlayerUpgrade>(UpgradeType::PierWorkers_L1_D1_N1), nullptr);
    EXPECT_NE(UpgradesController::GetUpgrade<SimpleUpgrade>(UpgradeType::PierWorkers_L1_D1_N1), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UpgradeRegistry, ALevelBoughtInOneRunIsFoundAfterARestart) {
    SimpleUpgrade* workers = Add(Make<SimpleUpgrade>(UpgradeType::PierWorkers_L1_D1_N1, 5));
    SimpleMultiChoiceUpgrade* boat = Add(Make<SimpleMultiChoiceUpgrade>(UpgradeType::Boat_L1_D2_N1, 5));
    UpgradesController::Initialise(database);
    workers->UpgradeStage();
    workers->UpgradeStage();
    // The argument is the choice made, not a target level: the boat goes from level 0 to 1 and the
    // 2 is stored as choice 0.
    boat->UpgradeStage(2);
    Restart();
    EXPECT_EQ(workers->UpgradeLevel(), 2);
    EXPECT_EQ(boat->UpgradeLevel(), 1);
    EXPECT_EQ(boat->GetChoice(0), 2);
}

TEST_F(UpgradeRegistry, TheFirstAssetOfATypeIsRegisteredAndALaterOneSharesItsRecord) {
    CountingUpgrade* first = Add(Make<CountingUpgrade>(UpgradeType::MarketWorkers_L1_D2_N1, 2));
    CountingUpgrade* second = Add(Make<CountingUpgrade>(UpgradeType::MarketWorkers_L1_D2_N1, 2));
    LogCapture log;
    UpgradesController::Initialise(database);
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::MarketWorkers_L1_D2_N1), first);
    EXPECT_EQ(first->initialised, 1);
    EXPECT_EQ(second->initialised, 0);
    // The record's name comes from the type alone, so both assets reach the same one, even though
    // the second was never initialised. Both still count as active, hence the size of 2 below.
    EXPECT_EQ(first->Save(), second->Save());
    EXPECT_EQ(UpgradesController::ActiveUpgrades().size(), 2u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UpgradeRegistry, PlayerUpgradesComeInDatabaseOrderInANewListEachTime) {
    Add(Make<PlayerUpgrade>(UpgradeType::PlayerFishing, 2));
    Add(Make<SimpleUpgrade>(UpgradeType::PierWorkers_L1_D1_N1, 2));
    Add(Make<PlayerUpgrade>(UpgradeType::PlayerMoveSpeed, 2));
    UpgradesController::Initialise(database);
    std::vector<BaseUpgrade*> players = UpgradesController::GetPlayerUpgrades();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->upgradeType, UpgradeType::PlayerFishing);
    EXPECT_EQ(players[1]->upgradeType, UpgradeType::PlayerMoveSpeed);
    // Emptying the returned vector must not touch the controller's own list, which the next call
    // shows by finding two again.
    players.clear();
    EXPECT_EQ(UpgradesController::GetPlayerUpgrades().size(), 2u);
}

TEST_F(UpgradeRegistry, AnUpgradeWithoutStagesOrAnEmptyEntryIsLoggedAndSkipped) {
    Add(Make<SimpleUpgrade>(UpgradeType::FoodPlace_L1_D3_N1, 0));
    // A default-constructed entry refers to no asset; Initialise has to pass over it and carry on.
    database->upgrades.emplace_back();
    LogCapture log;
    UpgradesController::Initialise(database);
    EXPECT_TRUE(log.Contains("[Perks]: Upgrade FoodPlace_L1_D3_N1 has no stages!"));
    EXPECT_TRUE(log.Contains("[Perks]: The upgrades database has an empty entry!"));
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::FoodPlace_L1_D3_N1), nullptr);
}

TEST_F(UpgradeRegistry, DeveloperMaxOutsSetLevelsWithoutEventsAndKeepOneChoicePerLevel) {
    SimpleUpgrade* workers = Add(Make<SimpleUpgrade>(UpgradeType::PierWorkers_L1_D1_N1, 5));
    SimpleMultiChoiceUpgrade* boat = Add(Make<SimpleMultiChoiceUpgrade>(UpgradeType::Boat_L1_D1_N1, 5));
    UpgradesController::Initialise(database);
    int events = 0;
    workers->OnUpgraded.Add([&] { ++events; });
    boat->OnUpgraded.Add([&] { ++events; });
    // Level 1 with choices {4}, and the one event this test expects. UpgradeOnce then gives level
    // 2 and choices {4, 0}, and the max-out gives level 4 and {4, 0, 0, 0}, both without an event.
    // Five stages are numbered 0 to 4, so 4 is the top level.
    boat->UpgradeStage(4);
    UpgradesController::UpgradeOnce(boat);
    EXPECT_EQ(boat->UpgradeLevel(), 2);
    LogCapture log;
    UpgradesController::MaxOutFirstDockDev();  // logs the upgrades this database lacks
    EXPECT_EQ(workers->UpgradeLevel(), 4);
    EXPECT_EQ(boat->UpgradeLevel(), 4);
    EXPECT_EQ(boat->multiSave->choices, (std::vector<std::int32_t>{4, 0, 0, 0}));
    UpgradesController::UpgradeOnce(boat);  // clamped at the last stage
    EXPECT_EQ(boat->UpgradeLevel(), 4);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(log.Contains("[Perks]: Upgrade with type FoodPlace_L1_D3_N1 isn't registered!"));
}

TEST_F(UpgradeRegistry, ThePriceTableSetsTheLocationPricesAndRemoteValuesGoThroughIt) {
    SimpleMultiChoiceUpgrade* boat = Add(Make<SimpleMultiChoiceUpgrade>(UpgradeType::Boat_L1_D1_N1, 5));
    // A price that the table does not contain, so any stage the table failed to overwrite would
    // show up as 999.
    for (auto& s : boat->upgrades) s.price = 999;
    auto table = std::make_shared<UpgradePricesTable>();
    // The row covers five stages but lists prices for 2, 3 and 4; the unlisted stages 0 and 1 come
    // out as 0, not as the asset's 999.
    table->rows.push_back({UpgradeType::Boat_L1_D1_N1,
                           5,
                           {{2, "BOAT_A_LEVELTWO", 30}, {3, "BOAT_A_LEVELTHREE", 120}, {4, "BOAT_A_LEVELFOUR", 500}}});
    database->priceTable = engine::AssetRef<UpgradePricesTable>("prices", table);
    UpgradesController::Initialise(database);
    std::vector<std::int32_t> prices;
    for (int i = 0; i < boat->UpgradesCount(); ++i) prices.push_back(boat->GetUpgradeCost(i));
    EXPECT_EQ(prices, (std::vector<std::int32_t>{0, 0, 30, 120, 500}));

    // What the remote price test does with the remote values.
    const auto remote = UpgradePricesTable::BuildPrices(table->rows[0], [](const std::string& key, std::int32_t d) {
        return key == "I_BOAT_A_LEVELTHREE" ? -1 : d * 2;
    });
    EXPECT_EQ(remote, (std::vector<std::int32_t>{0, 0, 60, -1, 1000}));
    LogCapture log;
    // The negative value is dropped for its own stage only: stage 2 takes the remote 60 while
    // stage 3 keeps the table's 120.
    UpgradesController::GetUpgradeByType(UpgradeType::Boat_L1_D1_N1)->SetNTestingUpgradesConst(remote);
    EXPECT_EQ(boat->GetUpgradeCost(2), 60);
    EXPECT_EQ(boat->GetUpgradeCost(3), 120);  // the negative remote price is ignored
    EXPECT_TRUE(log.Contains("[Perks]: Price -1 for stage 3 of Boat_L1_D1_N1 is negative and is ignored."));
}
