#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/WorkersManager.h"
#include "game/port/ContainerUpgrade.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/progression/UpgradeSavableObject.h"
#include "game/session/AnalyticsHooks.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AnalyticsSaveData.h"

namespace Brightwell::HarborFalcon {
namespace {

using Call = std::vector<std::string>;  // method, then its arguments

class AnalyticsEvents : public ::testing::Test {
protected:
    // The kit's start-up succeeds only after a delay, which gives tests a time when it is
    // installed but not ready. Remote configuration never answers, so nothing checked here can
    // depend on it.
    void SetUp() override {
        ResetHooks();
        kits::oriel::OrielKitConfig config;
        config.initialization = kits::AnswerScript::LaterWith(2, kits::AnswerOutcome::Success);
        config.remoteConfig = kits::AnswerScript::Never();
        config.analyticsEnabled = false;  // the recorded calls are enough; no file
        kit = std::make_shared<kits::oriel::OrielKitStandIn>(config);
        kits::oriel::OrielKit::InstallAll(kit);
    }
    void TearDown() override {
        kits::oriel::OrielKit::Uninstall();
        AnalyticsController::ResetState();
        ResetHooks();
    }
    // The hooks listen to events that are static and shared by the whole process. Resetting their
    // owners at both ends of a test keeps one test's raises and listeners out of another's.
    static void ResetHooks() {
        HarborBehavior::ResetState();
        PurchaseZoneServices::ResetState();
        WorkersManager::ResetState();
        ContainersPierBehavior::ResetContainerState();
        PierBehavior::ResetState();
    }

    // Two steps are needed: the world is stepped until the kit reports itself initialised, and
    // only then is the controller told. The kit becoming ready does not by itself release the
    // events the controller holds. A failed assertion here returns from this helper only, and the
    // calling test goes on.
    void MakeReady() {
        ASSERT_TRUE(world.StepUntil([&] { return kit->IsInitialized(); }, 5, 0.02f));
        AnalyticsController::OnServicesInitialised();
    }

    // The analytics calls the kit received, without the readiness and clock queries (and the
    // level-started reports unless asked).
    std::vector<Call> Events(bool levelStarts = false) const {
        // Each recorded call becomes one flat list with the method first, so a sale of 150 reads
        // ResourceEvent, sink, Money, 150 and so on. The order of the calls is kept, which lets a
        // comparison check the sequence as well as the content.
        std::vector<Call> out;
        for (const auto& c : kit->Calls()) {
            if (c.method != "DesignEvent" && c.method != "ResourceEvent" && c.method != "AttributionEvent" &&
                (c.method != "LevelStarted" || !levelStarts))
                continue;
            Call call{c.method};
            call.insert(call.end(), c.args.begin(), c.args.end());
            out.push_back(std::move(call));
        }
        return out;
    }

    // The level is put in the upgrade's save object, and it comes back as the number at the end of
    // the checkpoint name: level 2 gives FirstWorkerUpgraded_2.
    static std::unique_ptr<ContainerUpgrade> MakeUpgrade(UpgradeType type, std::int32_t level) {
        auto upgrade = std::make_unique<ContainerUpgrade>();
        upgrade->upgradeType = type;
        upgrade->SetSave(std::make_shared<UpgradeSavableObject>(level));
        return upgrade;
    }

    engine::World world;
    std::shared_ptr<kits::oriel::OrielKitStandIn> kit;
};

TEST_F(AnalyticsEvents, EachEventSendsItsAnalyticsAlongsideTheOtherListeners) {
    // These listeners connect before the hooks are installed, so their count shows whether
    // installing analytics pushes out anyone already listening. The vector keeps the connections
    // for the length of the test.
    int earlier = 0;
    std::vector<Connection> others;
    others.push_back(HarborBehavior::OnPierOpened.Connect([&](std::int32_t, std::int32_t) { ++earlier; }));
    others.push_back(PurchaseZoneServices::OnMoneySpent.Connect([&](UpgradeType, std::int32_t) { ++earlier; }));
    others.push_back(WorkersManager::OnWorkerUpgraded.Connect([&](BaseUpgrade&) { ++earlier; }));
    others.push_back(ContainersPierBehavior::OnAnyContainerUpgraded.Connect([&](const ContainerUpgrade&) {
        ++earlier;
    }));
    others.push_back(PierBehavior::OnAnyShipUpgraded.Connect([&](BaseUpgrade*) { ++earlier; }));
    InstallAnalyticsHooks();
    MakeReady();

    auto workers = MakeUpgrade(UpgradeType::PierWorkers_L1_D1_N1, 2);
    auto container = MakeUpgrade(UpgradeType::PierContainer_L1_D1_N2, 1);
    auto boat = MakeUpgrade(UpgradeType::Boat_L1_D1_N1, 3);
    engine::LogCapture log;
    HarborBehavior::OnPierOpened.Raise(1, 1);
    PurchaseZoneServices::OnMoneySpent.Raise(UpgradeType::PierContainer_L1_D1_N1, 150);
    WorkersManager::OnWorkerUpgraded.Raise(*workers);
    ContainersPierBehavior::OnAnyContainerUpgraded.Raise(*container);
    PierBehavior::OnAnyShipUpgraded.Raise(boat.get());
    PierBehavior::OnAnyShipUpgraded.Raise(nullptr);  // nothing to report, nothing breaks

    // Five real events and the null ship make six. The null reaches the other listeners too, but
    // adds nothing to the five calls expected from analytics.
    EXPECT_EQ(earlier, 6);
    // The last number in a worker or container type picks the ordinal, so PierContainer_L1_D1_N2
    // is the second container. The number after the underscore in the result is the level, not a
    // count.
    const std::vector<Call> expected{
        {"DesignEvent", "CP:1:MarketOpened", "0"},
        {"ResourceEvent", "sink", "Money", "150", "Zone Container 01", "0"},
        {"DesignEvent", "CP:1:FirstWorkerUpgraded_2", "0"},
        {"DesignEvent", "CP:1:SecondContainerUpgraded_1", "0"},
        {"DesignEvent", "CP:1:FirstBoatUpgraded_3", "0"},
    };
    EXPECT_EQ(Events(), expected);
    // The dock was raised with place 1 but is logged as 0: the hook hands the controller a number
    // one lower than the place in the dock list.
    EXPECT_TRUE(log.Contains("PIER OPENED: 0"));
    EXPECT_TRUE(log.Contains("WORKER UPGRADE: PierWorkers_L1_D1_N1:2"));
    EXPECT_TRUE(log.Contains("CONTAINER UPGRADE: PierContainer_L1_D1_N2:1"));
    EXPECT_TRUE(log.Contains("SHIP UPGRADE: Boat_L1_D1_N1:3"));
}

// Registration may run more than once in a process: a second install replaces analytics'
// connections rather than reporting every event twice.
TEST_F(AnalyticsEvents, ASecondInstallStillReportsEachEventOnce) {
    InstallAnalyticsHooks();
    InstallAnalyticsHooks();
    MakeReady();

    auto workers = MakeUpgrade(UpgradeType::PierWorkers_L1_D1_N1, 2);
    auto container = MakeUpgrade(UpgradeType::PierContainer_L1_D1_N2, 1);
    auto boat = MakeUpgrade(UpgradeType::Boat_L1_D1_N1, 3);
    HarborBehavior::OnPierOpened.Raise(1, 1);
    PurchaseZoneServices::OnMoneySpent.Raise(UpgradeType::PierContainer_L1_D1_N1, 150);
    WorkersManager::OnWorkerUpgraded.Raise(*workers);
    ContainersPierBehavior::OnAnyContainerUpgraded.Raise(*container);
    PierBehavior::OnAnyShipUpgraded.Raise(boat.get());

    // The same five calls as with a single install. If the second install added to the first,
    // there would be ten.
    const std::vector<Call> expected{
        {"DesignEvent", "CP:1:MarketOpened", "0"},
        {"ResourceEvent", "sink", "Money", "150", "Zone Container 01", "0"},
        {"DesignEvent", "CP:1:FirstWorkerUpgraded_2", "0"},
        {"DesignEvent", "CP:1:SecondContainerUpgraded_1", "0"},
        {"DesignEvent", "CP:1:FirstBoatUpgraded_3", "0"},
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(AnalyticsEvents, EventsBeforeTheKitIsReadyAreReplayedInOrderOnce) {
    InstallAnalyticsHooks();
    // For boats the dock picks the ordinal: L2_D3 becomes the third boat of world 2.
    auto boat = MakeUpgrade(UpgradeType::Boat_L2_D3_N1, 1);
    HarborBehavior::OnPierOpened.Raise(2, 2);
    AnalyticsController::OnMoneyPicked(Currency::Type::Money, 12, "Seagull", "0");
    PierBehavior::OnAnyShipUpgraded.Raise(boat.get());
    EXPECT_TRUE(Events().empty());
    // Nothing has reached the kit, and all three events are waiting, the one passed straight to
    // the controller as well as the two that came through the hooks.
    EXPECT_EQ(AnalyticsController::PendingEventCount(), 3u);

    MakeReady();
    MakeReady();  // a second ready notice sends nothing again
    // The held events appear once, in the order they were raised. Each ready notice also reports
    // LevelStarted, so two notices leave two of those at the end; Events is asked to include them
    // for that reason.
    const std::vector<Call> expected{
        {"DesignEvent", "CP:2:PizzaOpened", "0"},
        {"ResourceEvent", "source", "Money", "12", "Seagull", "0"},
        {"DesignEvent", "CP:2:ThirdBoatUpgraded_1", "0"},
        {"LevelStarted", "1"},  // after the held-back events
        {"LevelStarted", "1"},
    };
    EXPECT_EQ(Events(true), expected);
    EXPECT_EQ(AnalyticsController::PendingEventCount(), 0u);
}

// Each level-up reports the progression with the seconds since the previous one (the first
// since Initialise started the clock), the money held, the fishing checkpoints of levels 3 and
// 11, and each progress milestone once per player, even when a level is reached again.
TEST_F(AnalyticsEvents, LevelUpsReportProgressionMoneyAndMilestonesOnce) {
    // MakeReady is not used because Initialise has to come between the kit's start and the ready
    // notice, after some gameplay time has already been counted.
    ASSERT_TRUE(world.StepUntil([&] { return kit->IsInitialized(); }, 5, 0.02f));
    world.Step(4.0f);  // the kit has counted gameplay before the game scene starts
    AnalyticsController::Initialise();
    AnalyticsController::OnServicesInitialised();
    kit->ClearCalls();

    // The first report must say 7, not 11 or more, because the 4 s before Initialise do not count.
    // The next says 3, and the rest say 0 since the world is not stepped between them.
    world.Step(7.0f);
    AnalyticsController::OnNewLevelReached(2);
    world.Step(3.0f);
    AnalyticsController::OnNewLevelReached(3);
    AnalyticsController::OnNewLevelReached(4);
    // Level 2 sends its progression and money calls again, but not Progress_Early_01, which is
    // sent once.
    AnalyticsController::OnNewLevelReached(2);  // experience reset: no second milestone
    AnalyticsController::OnNewLevelReached(11);
    // The money figures are 0 because this test never gives the player any. Level 3 opens fishing
    // in checkpoint group 1 and level 11 in group 2.
    const std::vector<Call> expected{
        {"DesignEvent", "LevelProgression:Level_2", "7"},    {"DesignEvent", "Progression:MoneyPerLevel_2", "0"},
        {"AttributionEvent", "Progress_Early_01"},           {"DesignEvent", "LevelProgression:Level_3", "3"},
        {"DesignEvent", "Progression:MoneyPerLevel_3", "0"}, {"DesignEvent", "CP:1:FishingOpened", "0"},
        {"DesignEvent", "LevelProgression:Level_4", "0"},    {"DesignEvent", "Progression:MoneyPerLevel_4", "0"},
        {"DesignEvent", "LevelProgression:Level_2", "0"},    {"DesignEvent", "Progression:MoneyPerLevel_2", "0"},
        {"DesignEvent", "LevelProgression:Level_11", "0"},   {"DesignEvent", "Progression:MoneyPerLevel_11", "0"},
        {"DesignEvent", "CP:2:FishingOpened", "0"},
    };
    EXPECT_EQ(Events(), expected);
    // The sent milestone is remembered in the save data, which is what stops the repeat. None of
    // the levels reached here triggers the second one.
    EXPECT_TRUE(AnalyticsController::SaveData().isEarlyProggress01Sent);
    EXPECT_FALSE(AnalyticsController::SaveData().isEarlyProggress02Sent);
}

TEST_F(AnalyticsEvents, VideosCountTowardsTheirMilestonesAndPurchasesAttributeOnce) {
    MakeReady();
    kit->ClearCalls();
    // Milestones are sent as the count reaches 10, 20 and 30. The 31st video goes past the last of
    // these and sends nothing, yet it is still added to the saved amount.
    for (int i = 0; i < 31; ++i) AnalyticsController::OnRVWatched();
    AnalyticsController::SendIAPAttributionEvent();
    AnalyticsController::SendIAPAttributionEvent();
    // A result of 0 is reported as a failure, and 4 as a completion carrying the 4 as its value.
    AnalyticsController::OnFishingCompleted(0);
    AnalyticsController::OnFishingCompleted(4);
    const std::vector<Call> expected{
        {"AttributionEvent", "RV_10"},          {"AttributionEvent", "RV_20"},
        {"AttributionEvent", "RV_30"},          {"AttributionEvent", "IAP_Purchased"},
        {"DesignEvent", "Fishing:Failed", "0"}, {"DesignEvent", "Fishing:Completed", "4"},
    };
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(AnalyticsController::SaveData().RVWatchedAmount, 31);
}

// Kinds and docks without a checkpoint only log; a purchase without a table entry logs the
// error and still reports the spending.
TEST_F(AnalyticsEvents, UnlistedDocksAndUpgradesSendNoCheckpoint) {
    MakeReady();
    engine::LogCapture log;
    // Called directly, without the hook's shift by one, so 2 here means a fourth dock, which has
    // no checkpoint. The number is logged as given.
    AnalyticsController::OnPierOpened(1, 2);
    AnalyticsController::OnPierOpened(3, 0);
    // Each handler gets an upgrade of the other's kind, a worker for the ship and a boat for the
    // worker, and neither may send a checkpoint.
    AnalyticsController::OnShipUpgraded(UpgradeType::PierWorkers_L1_D1_N1, 1);
    AnalyticsController::OnWorkerUpgraded(UpgradeType::Boat_L1_D1_N1, 1);
    AnalyticsController::OnUpgradePurchased(UpgradeType::None, 5);
    AnalyticsController::TrackEvent("", 3);

    const std::vector<Call> expected{{"ResourceEvent", "sink", "Money", "5", "", "0"}};
    EXPECT_EQ(Events(), expected);
    EXPECT_TRUE(log.Contains("Event name for upgrade with type: None is missing!"));
    EXPECT_TRUE(log.Contains("PIER OPENED: 2"));
}

// The port raises a dock's opening with its place in the dock list: the market is the second
// dock and the food place the third; the container dock is open from the start and never
// raised. Each checkpoint names the dock that opened.
TEST_F(AnalyticsEvents, AnOpenedDockIsReportedByTheDockItIs) {
    InstallAnalyticsHooks();
    MakeReady();
    struct Case {
        std::int32_t world;
        std::int32_t dockIndex;
        const char* checkpoint;
    };
    // Place 2 is the sushi dock in world 1 but the pizza dock in world 2, so the checkpoint
    // depends on both numbers.
    const std::vector<Case> cases{
        {1, 1, "CP:1:MarketOpened"},
        {1, 2, "CP:1:SushiOpened"},
        {2, 1, "CP:2:MarketOpened"},
        {2, 2, "CP:2:PizzaOpened"},
    };
    for (const Case& c : cases) {
        // Clearing between rounds leaves only this round's call to compare.
        kit->ClearCalls();
        HarborBehavior::OnPierOpened.Raise(c.world, c.dockIndex);
        const std::vector<Call> expected{{"DesignEvent", c.checkpoint, "0"}};
        EXPECT_EQ(Events(), expected) << "world " << c.world << " dock " << c.dockIndex;
    }
    kit->ClearCalls();
    HarborBehavior::OnPierOpened.Raise(1, 0);
    EXPECT_TRUE(Events().empty()) << "the container dock has no opening checkpoint";
}

TEST_F(AnalyticsEvents, NameTablesCoverTheUpgradeKinds) {
    struct Case {
        UpgradeType type;
        const char* purchase;
        const char* rewarded;
    };
    // A sample of kinds, each looked up in two separate tables, one for purchases and one for
    // rewarded offers. Names from the second world carry a W2 part, as in Zone Market W2 02 for
    // MarketStall_L2_D2_N2, while those from the first, such as Zone Sushi 01, have none.
    const Case cases[] = {
        {UpgradeType::PlayerMoveSpeed, "Upgrade Move Speed", "rewarded_upgrade_speed"},
        {UpgradeType::PlayerCapacity, "Upgrade Capacity", "rewarded_upgrade_capacity"},
        {UpgradeType::FoodPlace_L1_D3_N1, "Zone Sushi 01", "rewarded_premium_shef_01"},
        {UpgradeType::MarketStall_L2_D2_N2, "Zone Market W2 02", "premium_market_w2_02"},
        {UpgradeType::FoodPlaceConverter_L2_D3_N1, "Zone Sushi Converter W2 01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.type));
        EXPECT_EQ(AnalyticsController::GetPurchaseUpgradeEventName(c.type), c.purchase);
        EXPECT_EQ(AnalyticsController::GetUpgradeEventName(c.type), c.rewarded);
    }
}

}  // namespace
}  // namespace Brightwell::HarborFalcon
