/*
 * Covers the upgrade model apart from authored data: buying stages, granting experience, repairing
 * bad levels, overriding prices and recording options. An upgrade keeps its level in a save record
 * bound through SetSave, and the tests hold the same record to set or inspect that level directly.
 * A purchase raises the level, fires OnUpgraded and reports experience through a static hook.
 * Because that hook and the reward rule are shared by all upgrades, tests that touch them must
 * restore them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/MultiChoiceUpgradeSavableObject.h"
#include "game/progression/SimpleMultiChoiceUpgrade.h"
#include "game/progression/SimpleUpgrade.h"
#include "game/progression/UpgradeType.h"
#include "game/progression/UpgradesProgression.h"

using namespace Brightwell::HarborFalcon;
using engine::LogCapture;

namespace {

constexpr const char* kOutOfRange = "[Perks]: Perk level is out of range!";

// Appends one stage per price, each with the same two experience amounts, stage 0 included. The
// stage type is taken from the upgrade's own container, so the helper serves both plain and
// multi-choice upgrades.
template <class U>
void AddStages(U& u, const std::vector<std::int32_t>& prices, std::int32_t xpOld = 0, std::int32_t xpNew = 0) {
    for (std::int32_t p : prices) {
        typename decltype(u.upgrades)::value_type s;
        s.price = p;
        s.xpAmount = xpOld;
        s.xpAmountNew = xpNew;
        u.upgrades.push_back(s);
    }
}

// An upgrade bound to a fresh record, counting its events and the experience it grants.
struct Bench : ::testing::Test {
    Bench() {
        // A test may switch the static reward rule to the old system, so each one starts from the
        // default.
        UpgradesProgression::ResetState();
        BaseUpgrade::SetExperienceGrant([this](std::int32_t xp) { granted.push_back(xp); });
        upgrade.upgradeType = UpgradeType::PierWorkers_L1_D1_N1;
        upgrade.SetSave(record);
        upgrade.OnUpgraded.Add([this] { ++events; });
    }
    ~Bench() override {
        // The hook captures this bench, so it must be removed before the bench is destroyed.
        BaseUpgrade::SetExperienceGrant(nullptr);
        UpgradesProgression::ResetState();
    }

    std::shared_ptr<UpgradeSavableObject> record = std::make_shared<UpgradeSavableObject>();
    SimpleUpgrade upgrade;
    int events = 0;
    std::vector<std::int32_t> granted;
};

using UpgradeModel = Bench;

}  // namespace

TEST_F(UpgradeModel, PurchasesWalkTheStagesAndStopAtTheLastWithoutAnEvent) {
    AddStages(upgrade, {0, 20, 50});
    EXPECT_EQ(upgrade.NextStage(), upgrade.StageAt(1));
    EXPECT_FALSE(upgrade.IsMaxedOut());
    upgrade.UpgradeStage();
    upgrade.UpgradeStage();
    EXPECT_EQ(record->upgradeLevel, 2);
    EXPECT_TRUE(upgrade.IsMaxedOut());
    EXPECT_EQ(upgrade.NextStage(), nullptr);
    EXPECT_EQ(upgrade.GetNextStage(), nullptr);
    // On the last stage a purchase is a no-op: the level stays at 2 and the event count stays at
    // the two real purchases.
    upgrade.UpgradeStage();
    EXPECT_EQ(record->upgradeLevel, 2);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(upgrade.GetUpgradeCost(0), 0);
    EXPECT_EQ(upgrade.GetUpgradeCost(2), 50);
    // Past either end the cost is -1, which stays distinct from 0, the cost of a free stage.
    EXPECT_EQ(upgrade.GetUpgradeCost(upgrade.UpgradesCount()), -1);
    EXPECT_EQ(upgrade.GetUpgradeCost(-1), -1);
}

TEST_F(UpgradeModel, APurchaseGrantsTheRewardOfTheRuleInForce) {
    AddStages(upgrade, {0, 10, 20, 30}, /*old*/ 5, /*new*/ 3);
    // The last stage grants nothing under either rule. The three purchases thus give 3 by the new
    // rule, 5 by the old one, and then no call to the hook at all.
    upgrade.upgrades[3].xpAmount = upgrade.upgrades[3].xpAmountNew = 0;
    upgrade.UpgradeStage();
    UpgradesProgression::SetOldSystem(true);  // read at each purchase
    upgrade.UpgradeStage();
    upgrade.UpgradeStage();  // no experience, still an event
    EXPECT_EQ(granted, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(events, 3);
}

TEST_F(UpgradeModel, ASavedLevelOutOfRangeIsRepairedForGoodWithALog) {
    AddStages(upgrade, {0, 1, 2, 3});
    // With four stages the valid levels are 0 to 3. The cases are far above, just above and below
    // that range, and even the negative one is repaired to the last stage, not the first.
    for (std::int32_t saved : {7, 4, -2}) {
        SCOPED_TRACE(saved);
        record->upgradeLevel = saved;
        EXPECT_EQ(upgrade.CurrentStage(), nullptr);  // no repair here
        LogCapture log;
        EXPECT_EQ(upgrade.GetCurrentStage(), &upgrade.upgrades[3]);
        EXPECT_EQ(record->upgradeLevel, 3);
        EXPECT_TRUE(log.Contains(kOutOfRange));
        // The record now holds a valid level, so a second read finds nothing to repair and adds no
        // further log line.
        EXPECT_EQ(upgrade.GetCurrentStage(), &upgrade.upgrades[3]);
        EXPECT_EQ(log.Count(kOutOfRange), 1);
    }
    EXPECT_EQ(events, 0);
}

TEST_F(UpgradeModel, AnUnboundUpgradeLogsInsteadOfFailing) {
    AddStages(upgrade, {0, 5});
    upgrade.SetSave(nullptr);
    LogCapture log;
    EXPECT_EQ(upgrade.UpgradeLevel(), 0);
    upgrade.UpgradeStage();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(log.Contains("[Perks]: Upgrade PierWorkers_L1_D1_N1 has no save record!"));
}

TEST_F(UpgradeModel, RemotePricesOverrideTheStagesTheyReach) {
    AddStages(upgrade, {0, 20, 50, 90});
    LogCapture log;
    // Six entries meet four stages. The extra 400 and 800 are dropped silently, so the single log
    // entry belongs to the negative price.
    upgrade.SetNTestingUpgradesConst({5, 0, -7, 95, 400, 800});
    EXPECT_EQ(upgrade.GetUpgradeCost(0), 5);
    EXPECT_EQ(upgrade.GetUpgradeCost(1), 0);   // an entry of 0 makes the stage free
    EXPECT_EQ(upgrade.GetUpgradeCost(2), 50);  // negative: ignored
    EXPECT_EQ(upgrade.GetUpgradeCost(3), 95);
    EXPECT_EQ(upgrade.UpgradesCount(), 4);  // entries past the stages are ignored
    EXPECT_TRUE(log.Contains("[Perks]: Price -7 for stage 2 of PierWorkers_L1_D1_N1 is negative and is ignored."));
    EXPECT_EQ(log.Entries().size(), 1u);
    upgrade.SetNTestingUpgradesConst({1});
    EXPECT_EQ(upgrade.GetUpgradeCost(3), 95);  // a short array leaves the rest
    EXPECT_EQ(events, 0);
}

TEST_F(UpgradeModel, ResetGoesToLevelZeroWithAnEvent) {
    AddStages(upgrade, {0, 1, 2});
    record->upgradeLevel = 2;
    // Unlike a refused purchase, a reset counts as a change and notifies listeners.
    upgrade.ResetUpgrade();
    EXPECT_EQ(record->upgradeLevel, 0);
    EXPECT_EQ(events, 1);
}

TEST(UpgradeMultiChoice, PurchasesRecordTheirOptionsAndAResetForgetsThem) {
    SimpleMultiChoiceUpgrade boat;
    boat.upgradeType = UpgradeType::Boat_L1_D1_N1;
    AddStages(boat, {0, 0, 30, 120, 500}, 4, 4);
    auto record = std::make_shared<MultiChoiceUpgradeSavableObject>();
    boat.SetSave(record);
    // Binding a record of the multi-choice kind also fills multiSave, which is where the options
    // are kept.
    ASSERT_EQ(boat.multiSave, record);
    int events = 0, granted = 0;
    boat.OnUpgraded.Add([&] { ++events; });
    // This hook captures a local by reference, so it has to be cleared before the test returns.
    BaseUpgrade::SetExperienceGrant([&](std::int32_t) { ++granted; });

    boat.UpgradeStage(2);
    boat.UpgradeStage(1);
    // A choice is stored under the level the purchase started from: option 2 was bought at level 0
    // and option 1 at level 1.
    EXPECT_EQ(boat.GetChoice(0), 2);
    EXPECT_EQ(boat.GetChoice(1), 1);
    EXPECT_EQ(boat.GetChoice(2), -1);  // never bought
    EXPECT_EQ(boat.GetChoice(-1), -1);
    EXPECT_EQ(granted, 0);  // the option flow grants the experience itself
    boat.UpgradeStage();    // option 0
    EXPECT_EQ(record->choices, (std::vector<std::int32_t>{2, 1, 0}));

    boat.ResetUpgrade();
    EXPECT_EQ(record->upgradeLevel, 0);
    for (int level = 0; level < 4; ++level) EXPECT_EQ(boat.GetChoice(level), -1);
    // Three purchases and one reset make four events.
    EXPECT_EQ(events, 4);

    // The test jump keeps one choice per level.
    boat.UpgradeStage(3);
    boat.TestMaxUpgrade();
    EXPECT_EQ(record->upgradeLevel, 4);
    // The purchase leaves level 1 with option 3, and the jump to level 4 fills the three levels it
    // skips with option 0. It fires one event, not one per level, hence six in total.
    EXPECT_EQ(record->choices, (std::vector<std::int32_t>{3, 0, 0, 0}));
    EXPECT_EQ(events, 6);
    BaseUpgrade::SetExperienceGrant(nullptr);
}

TEST(UpgradeMultiChoice, ARecordOfThePlainKindLeavesNoMultiRecord) {
    SimpleMultiChoiceUpgrade boat;
    AddStages(boat, {0, 10});
    auto plain = std::make_shared<UpgradeSavableObject>();
    boat.SetSave(plain);
    // A plain record has nowhere to keep options, so the level still advances while the choice
    // reads as -1.
    EXPECT_EQ(boat.multiSave, nullptr);
    boat.UpgradeStage(1);
    EXPECT_EQ(plain->upgradeLevel, 1);
    EXPECT_EQ(boat.GetChoice(0), -1);
}

TEST(UpgradeMultiChoice, TheLevelConstructorRecordsOneOptionMoreThanTheLevel) {
    MultiChoiceUpgradeSavableObject record(2);
    EXPECT_EQ(record.upgradeLevel, 2);
    EXPECT_EQ(record.choices, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(record.GetChoice(1), 0);
    // Three options are stored, but a choice is reported only for levels below the current one, so
    // index 2 gives -1 although the vector has an element there.
    EXPECT_EQ(record.GetChoice(2), -1);
    // Resetting the record clears the options alone; setting the level back to 0 is the work of
    // ResetUpgrade on the upgrade.
    record.Reset();
    EXPECT_EQ(record.upgradeLevel, 2);
    EXPECT_TRUE(record.choices.empty());
}

TEST(UpgradeTypeNames, ALocationNameParsesOnlyToAnExactMember) {
    // The numbers are world, dock and number in that order, and are joined to the kind as
    // Boat_L1_D2_N1 before the exact lookup.
    EXPECT_EQ(GetLocationUpgradeType("Boat", 1, 2, 1), UpgradeType::Boat_L1_D2_N1);
    EXPECT_EQ(GetLocationUpgradeType("FoodPlaceConverter", 2, 3, 1), UpgradeType::FoodPlaceConverter_L2_D3_N1);
    EXPECT_EQ(static_cast<int>(UpgradeType::FoodPlaceConverter_L2_D3_N1), 292);
    EXPECT_EQ(GetLocationUpgradeType("MarketStallRaw", 2, 2, 1), UpgradeType::MarketStallRaw_L2_D2_N1);
    const std::pair<std::tuple<const char*, int, int, int>, const char*> bad[] = {
        {{"boat", 1, 2, 1}, "There is no such Upgrade: 'boat_L1_D2_N1'"},  // case-sensitive
        {{"PierContainer", 1, 1, 3}, "There is no such Upgrade: 'PierContainer_L1_D1_N3'"},
        {{"Boat", 3, 1, 1}, "There is no such Upgrade: 'Boat_L3_D1_N1'"},
        {{"", 1, 1, 1}, "There is no such Upgrade: '_L1_D1_N1'"},
    };
    for (const auto& [args, message] : bad) {
        const auto& [kind, world, dock, number] = args;
        try {
            GetLocationUpgradeType(kind, world, dock, number);
            // Reached only when the call returns normally, so a name that wrongly parses is
            // reported instead of passing unnoticed.
            ADD_FAILURE() << "no exception for " << message;
        } catch (const UnknownUpgradeError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_THROW(ParseUpgradeType("121"), UnknownUpgradeError);  // names only, no numbers
}
