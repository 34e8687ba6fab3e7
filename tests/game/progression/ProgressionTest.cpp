/*
 * Checks which purchase zones the upgrade progression switches on, highlights, previews and
 * prices, under both its old path rule and its new requirement rule. The fixture sets up an
 * experience table and four priced upgrades, and Load turns short step specs into a database and
 * runs the level-load calls in order. The zones record what they are told, and a purchase in one
 * goes back through UpgradesProgression::OnUpgraded, which offers the next step. The controllers
 * hold their state in statics, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/IUpgradePurchaseZone.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/SimpleUpgrade.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"
#include "game/progression/UpgradesProgressionDatabase.h"
#include "tests/support/ExperienceTable.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::LogCapture;
using T = UpgradeType;
using Item = LockedByXPItem;

namespace {

constexpr float kFrame = 0.05f;
constexpr T A = T::PierWorkers_L1_D1_N1;
constexpr T B = T::Boat_L1_D1_N1;
constexpr T C = T::PierContainer_L1_D1_N1;
constexpr T S = T::MarketStall_L1_D2_N1;
constexpr Item kLocked = Item::Dock_L1_D2_N1;  // opens at level 2

// A purchase zone as the port's will be: it sells its upgrade's next stage, hides itself
// after a purchase and tells the progression.
class Zone final : public engine::Component, public IUpgradePurchaseZone {
public:
    engine::Component* ZoneComponent() override { return this; }
    // Has to be set before the zone is registered or asked for its upgrade: Upgrade() looks the
    // upgrade up by this type on every call and keeps no pointer.
    T type = T::None;
    bool on = false;
    bool highlightActive = false;
    // The three counters record how often the progression called the zone, so a test can tell one
    // call from a repeated one.
    int highlights = 0;
    int redraws = 0;
    int arrows = 0;

    T Type() const override { return type; }
    BaseUpgrade* Upgrade() const override { return UpgradesController::GetUpgradeByType(type); }
    // The stage this zone sells now, which a step's level is matched against. With the upgrade at
    // level 2 it is 3, so a step for level 1 no longer fits. Without an upgrade it is 0.
    std::int32_t NextLevel() const override { return Upgrade() ? Upgrade()->UpgradeLevel() + 1 : 0; }
    bool IsHighlightActive() const override { return highlightActive; }
    void ActivateFromProgress() override { on = true; }
    void PlayHightlightParticle() override {
        // Stays set until Buy clears it, so it tells whether the zone is still highlighted, while
        // the counter keeps the history.
        highlightActive = true;
        ++highlights;
    }
    void RedrawPrice() override { ++redraws; }
    void CreateNavigationArrow() override { ++arrows; }

    // The order matters. The stage goes up first, so that NextLevel already names the following
    // stage when the progression looks. The flags are cleared before OnUpgraded because that call
    // may switch this same zone on again, as when A 2 follows A 1; clearing them afterwards would
    // wipe out the new offer.
    void Buy() {
        Upgrade()->UpgradeStage();
        on = false;
        highlightActive = false;
        UpgradesProgression::OnUpgraded(type, Upgrade());
    }
};

// One step of a test's sequence, filled by position: {B, 1, 1, false, kLocked} is B's stage 1, a
// window of one, not skippable, behind the lock. A new field belongs at the end, or the existing
// braces would fill the wrong members.
struct StepSpec {
    T type;
    int level;
    // Under the old rule the window comes from the current step, not from the head of the list:
    // with A bought, A's own value of 1 applies, even if the first step says 2.
    int nextSteps = 1;
    bool skippable = false;
    Item lock = Item::None;
    std::vector<Requirement> requirements = {};
    bool focus = false;
    bool tutorial = false;
};

// A level of the port: an experience table (kLocked opens at level 2), upgrades A, B, C, S of
// four priced stages each, and one zone per upgrade registered with the progression.
class ProgressionTest : public ::testing::Test {
protected:
    ProgressionTest() {
        dir = test_support::FreshTestFolder("progression");
        engine::DataFolder::Set(dir);
        engine::RegisterEngineComponents();
        RegisterUpgradeTypes();
        RegisterProgressionTypes();
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(32, 8, 8, false);
        SaveController::Reset();
        SaveController::Initialise(0, true);
        ExperienceController::ResetState();
        UpgradesController::ResetState();
        UpgradesProgression::ResetState();
        TutorialCamera::ResetState();

        auto table = std::make_shared<ExperienceDatabase>();
        // Row 0 is level 1 and keeps its defaults; row 1 is level 2, reached at 10 points, and
        // carries the lock.
        table->experienceData.resize(2);
        table->experienceData[1].experienceRequired = 10;
        table->experienceData[1].lockedItem = kLocked;
        table->worldExperienceData = {{1, 2}};
        test_support::StartExperience(world, table);

        auto database = std::make_shared<UpgradesDatabase>();
        int base = 100;
        for (T t : {A, B, C, S}) {
            auto u = std::make_shared<SimpleUpgrade>();
            u->upgradeType = t;
            u->upgrades.resize(4);
            // Entry 0 is the state before any purchase and gets no price, so levels 1 to 3 can be
            // bought. The price grows with the stage: A costs 100, 200 and 300, B 200, 400 and
            // 600. The tests' highest prices rest on these numbers.
            for (int i = 1; i < 4; ++i) u->upgrades[static_cast<size_t>(i)].price = base * i;
            base += 100;  // A costs 100 a stage, B 200, C 300, S 400
            database->upgrades.emplace_back("mem", u);
        }
        UpgradesController::Initialise(database);
    }
    // The world is a member and is destroyed only after this body, so the progression drops its
    // zones while they are still alive.
    ~ProgressionTest() override {
        UpgradesProgression::ResetState();
        UpgradesController::ResetState();
        ExperienceController::ResetState();
        TutorialCamera::ResetState();
        SaveController::Reset();
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    // The level load: clear, initialise, the zones set themselves up, link, offer, preview.
    void Load(const std::vector<StepSpec>& specs, bool oldSystem, bool debugMode = false) {
        // Forgets the zones and steps of an earlier Load, so a test may load several times.
        UpgradesProgression::ClearList();
        UpgradesProgressionDatabase db;
        db.oldSystem = oldSystem;
        db.debugMode = debugMode;
        for (const StepSpec& s : specs) {
            UpgradeProgressionStage step;
            step.upgradeType = s.type;
            step.upgradeLevel = s.level;
            step.nextStepsAmount = s.nextSteps;
            step.isSkippable = s.skippable;
            step.requiredXPItem = s.lock;
            step.requirements = s.requirements;
            step.focusCamera = s.focus;
            step.isControlledByTutorial = s.tutorial;
            db.progressionStages.push_back(step);
        }
        UpgradesProgression::Initialise(db);
        zones.clear();
        // Zones are registered after Initialise, because only then is it known which types are
        // ignored, and before PreparePurchaseZones, which logs an error for a step whose zone it
        // cannot find. In debug mode every one of these types is ignored, so none registers.
        for (T t : {A, B, C, S}) {
            auto* zone = world.CreateGameObject(engine::EnumToString(t))->AddComponent<Zone>();
            zone->type = t;
            zones[t] = zone;
            if (!UpgradesProgression::IsUpgradeIgnored(t)) UpgradesProgression::AddObject(zone);
        }
        UpgradesProgression::PreparePurchaseZones();
        UpgradesProgression::ActivateZones();
        UpgradesProgression::PreviewNextZone();
    }
    // Looks only at the zones of the latest Load. Those of earlier loads are still in the world
    // but no longer in the map.
    std::set<T> On() const {
        std::set<T> on;
        for (const auto& [t, z] : zones)
            if (z->on) on.insert(t);
        return on;
    }
    // Sets the level without telling the progression, unlike Zone::Buy, so it is meant for use
    // before Load, which then reads the new level.
    static void SetLevel(T t, int level) { UpgradesController::GetUpgradeByType(t)->SetUpgradeLevel(level); }

    engine::World world;
    fs::path dir;
    // The world owns the zones. A test that destroys one must also erase its entry, or the loops
    // over this map would follow a dangling pointer.
    std::map<T, Zone*> zones;
};

}  // namespace

// The old rule walks the list like a path: the steps after the last completed one are offered,
// nextStepsAmount at a time, skippable steps on top.
TEST_F(ProgressionTest, TheOldRuleOffersTheStepsAfterTheLastCompletedOne) {
    struct Case {
        const char* name;
        std::vector<StepSpec> steps;
        std::map<T, int> levels;  // bought before the level loads
        std::set<T> on;
        // The index of the last completed step. It is 0 with nothing bought, because the first
        // step has no upgrade and counts as done.
        int currentIndex;
        std::int32_t highestPrice;
    };
    // In the first case the current index is 0 and its window is 2, so indices 1 and 2 are
    // offered, A at 100 and B at 200. The highest price is therefore 200, and C's 300 at index 3
    // stays out.
    const std::vector<Case> cases = {
        {"nothing bought, two at a time", {{T::None, 0, 2}, {A, 1}, {B, 1}, {C, 1}}, {}, {A, B}, 0, 200},
        {"A bought", {{T::None, 0, 2}, {A, 1}, {B, 1}, {C, 1}}, {{A, 1}}, {B}, 1, 200},
        {"A and B bought: C, and the bought steps still count",
         {{T::None, 0, 1}, {A, 1}, {B, 1}, {C, 1}},
         {{A, 1}, {B, 1}},
         {C},
         2,
         300},
        // B is offered, but its index lies past current + nextStepsAmount, which the zones' own
        // test covers: it prices nothing.
        {"a skippable step does not use up the window",
         {{T::None, 0, 1}, {A, 1}, {S, 1, 1, true}, {B, 1}},
         {{A, 1}},
         {S, B},
         1,
         100},
        {"a locked step in the window is offered but prices nothing",
         {{T::None, 0, 2}, {A, 1}, {B, 1, 1, false, kLocked}},
         {},
         {A, B},
         0,
         100},
        {"every step locked: the fallback price",
         {{T::None, 0, 1}, {A, 1, 1, false, kLocked}},
         {},
         {A},
         0,
         UpgradesProgression::DEFAULT_HIGHEST_PRICE},
        {"a zone past the step's stage is not offered it", {{T::None, 0, 2}, {A, 1}, {B, 1}}, {{B, 2}}, {A}, 0, 200},
        {"a tutorial's step is left to the tutorial",
         {{T::None, 0, 2}, {A, 1, 1, false, Item::None, {}, false, true}, {B, 1}},
         {},
         {B},
         0,
         200},
        {"everything bought", {{T::None, 0, 1}, {A, 1}, {B, 1}}, {{A, 1}, {B, 1}}, {}, 2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The upgrades live through all the cases, so a type the case does not list is put back to
        // 0; otherwise it would keep the level of the case before.
        for (T t : {A, B, C, S}) SetLevel(t, c.levels.count(t) ? c.levels.at(t) : 0);
        Load(c.steps, true);
        EXPECT_EQ(On(), c.on);
        EXPECT_EQ(UpgradesProgression::CurrentUpgradeIndex(), c.currentIndex);
        EXPECT_EQ(UpgradesProgression::HighestAvailableUpgradePrice(), c.highestPrice);
        EXPECT_TRUE(UpgradesProgression::OldSystem());
    }
}

TEST_F(ProgressionTest, TheOldRuleHighlightsTheFirstOfferedZoneAndMovesOnAfterAPurchase) {
    Load({{T::None, 0, 2}, {A, 1}, {B, 1}, {C, 1}}, true);
    // A and B are both on, but only the first plays its particle. HighlightedPurchaseZone answers
    // a different question, so it can name B although B has played nothing.
    EXPECT_EQ(zones[A]->highlights, 1);
    EXPECT_EQ(zones[B]->highlights, 0);
    EXPECT_EQ(UpgradesProgression::HighlightedPurchaseZone(), zones[B]);  // the last one switched on

    zones[A]->Buy();
    EXPECT_EQ(UpgradesProgression::CurrentUpgradeIndex(), 1);
    EXPECT_EQ(On(), (std::set<T>{B}));   // A's one further step
    EXPECT_EQ(zones[B]->highlights, 1);  // B never played its highlight, so it gets it now

    zones[B]->Buy();
    EXPECT_EQ(On(), (std::set<T>{C}));
    EXPECT_EQ(zones[C]->highlights, 1);  // B's highlight ended with its purchase
    EXPECT_EQ(UpgradesProgression::HighestAvailableUpgradePrice(), 300);
}

// The next zone of the path gets a camera preview at the level's start.
TEST_F(ProgressionTest, TheOldRulePreviewsTheStepAfterTheCurrentOne) {
    Load({{T::None, 0, 1}, {A, 1}, {B, 1}}, true);
    ASSERT_EQ(TutorialCamera::Requests().size(), 1u);
    EXPECT_EQ(TutorialCamera::Requests()[0].position, zones[A]->GetTransform()->Position());
    EXPECT_FLOAT_EQ(TutorialCamera::Requests()[0].freezeTime, 1.5f);
    // Drops the first load's request, so that the check below sees only what the second load asks
    // for.
    TutorialCamera::ResetState();
    Load({{T::None, 0, 1}, {A, 1}}, false);  // the new rule previews nothing
    EXPECT_TRUE(TutorialCamera::Requests().empty());
}

TEST_F(ProgressionTest, TheNewRuleOffersEveryStepWhoseRequirementsAreMet) {
    // The steps form a chain: A 1, A 2, B 1, C 1. A requirement is a minimum level, so C's {A, 1}
    // is met with A at level 2, and C waits only for B.
    const std::vector<StepSpec> steps = {
        {A, 1},
        {A, 2},
        {B, 1, 1, false, Item::None, {{A, 2}}},
        {C, 1, 1, false, Item::None, {{A, 1}, {B, 1}}},
    };
    Load(steps, false);
    EXPECT_EQ(On(), (std::set<T>{A}));  // A 2 passes too, but A's zone sells stage 1
    // This is A 2, at 2 * 100. A step counts towards the price once its conditions are met, even
    // while its zone still sells the stage before it.
    EXPECT_EQ(UpgradesProgression::HighestAvailableUpgradePrice(), 200);

    zones[A]->Buy();
    EXPECT_EQ(On(), (std::set<T>{A}));  // its next step, A 2
    zones[A]->Buy();
    EXPECT_EQ(On(), (std::set<T>{B}));
    EXPECT_EQ(UpgradesProgression::HighestAvailableUpgradePrice(), 200);  // A 2 still counts (200), B 1 is 200
    zones[B]->Buy();
    EXPECT_EQ(On(), (std::set<T>{C}));  // both requirements met
    EXPECT_EQ(UpgradesProgression::HighestAvailableUpgradePrice(), 300);
}

TEST_F(ProgressionTest, ALevelUpOffersTheStepsItUnlocks) {
    Load({{A, 1}, {B, 1, 1, false, kLocked}}, false);
    EXPECT_EQ(On(), (std::set<T>{A}));
    EXPECT_FALSE(UpgradesProgression::IsPurchaseZoneActive(B, 1));
    ExperienceController::SetLevelDev(2);  // raises the level-up event
    EXPECT_EQ(On(), (std::set<T>{A, B}));
    EXPECT_TRUE(UpgradesProgression::IsPurchaseZoneActive(B, 1));

    // A new level load forgets the subscription until it initialises again.
    UpgradesProgression::ClearList();
    // Still on from the level-up above, so it is cleared by hand; only then would the next check
    // notice a zone being switched on again.
    zones[B]->on = false;
    ExperienceController::SetLevelDev(2);
    EXPECT_FALSE(zones[B]->on);
}

TEST_F(ProgressionTest, AStepWithCameraFocusSwitchesItsZoneOnWhenTheCameraArrives) {
    Load({{A, 1, 1, false, Item::None, {}, true}}, false);
    EXPECT_FALSE(zones[A]->on);
    EXPECT_EQ(UpgradesProgression::HighlightedPurchaseZone(), zones[A]);  // at once
    ASSERT_EQ(TutorialCamera::Requests().size(), 1u);
    EXPECT_TRUE(TutorialCamera::Requests()[0].debug);
    // A single frame is enough here for the camera request to report its arrival, which is what
    // switches the zone on.
    world.Step(kFrame);
    EXPECT_TRUE(zones[A]->on);
}

TEST_F(ProgressionTest, DebugModeLetsEveryZoneOfferItself) {
    Load({{A, 1}, {B, 1, 1, false, kLocked}}, false, true);
    EXPECT_EQ(UpgradesProgression::PurchaseZonesCount(), 0);
    EXPECT_TRUE(On().empty());  // the progression switches nothing; the zones show themselves
    EXPECT_TRUE(UpgradesProgression::IsUpgradeIgnored(B));
    EXPECT_TRUE(UpgradesProgression::IsPurchaseZoneActive(B, 1));
    // No zone is linked to a step in debug mode, so no step contributes a price.
    EXPECT_EQ(UpgradesProgression::HighestAvailableUpgradePrice(), 0);
}

TEST_F(ProgressionTest, ExemptTypesAreAlwaysActiveAndNeverRegister) {
    UpgradesProgression::ClearList();
    UpgradesProgressionDatabase db;
    // Load has no way to pass exempt types, so the database is filled directly. C then counts as
    // active even at level 3 with no step and no zone, while A, which is not exempt, does not.
    db.ignoreUpgrades = {C};
    UpgradesProgression::Initialise(db);
    EXPECT_TRUE(UpgradesProgression::IsUpgradeIgnored(C));
    EXPECT_TRUE(UpgradesProgression::IsPurchaseZoneActive(C, 3));
    EXPECT_FALSE(UpgradesProgression::IsPurchaseZoneActive(A, 1));
}

TEST_F(ProgressionTest, AStepWithoutItsZoneIsLoggedAndTheOthersAreLinked) {
    UpgradesProgression::ClearList();
    UpgradesProgressionDatabase db;
    UpgradeProgressionStage missing;
    missing.upgradeType = T::Boat_L1_D2_N1;
    missing.upgradeLevel = 1;
    UpgradeProgressionStage present;
    present.upgradeType = A;
    present.upgradeLevel = 1;
    // The step without a zone comes first, to show that linking carries on past it to the next
    // one.
    db.progressionStages = {missing, present};
    UpgradesProgression::Initialise(db);
    auto* zone = world.CreateGameObject("A")->AddComponent<Zone>();
    zone->type = A;
    UpgradesProgression::AddObject(zone);
    // Capturing starts after the setup, so the error count covers the linking alone.
    LogCapture log;
    UpgradesProgression::PreparePurchaseZones();
    EXPECT_TRUE(log.Contains("[Progression]: Purchase zone with type Boat_L1_D2_N1 is missing!"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(UpgradesProgression::ProgressionStages()[1].PurchaseZone(), zone);
    EXPECT_EQ(UpgradesProgression::ProgressionStages()[0].PurchaseZone(), nullptr);
}

TEST_F(ProgressionTest, RemotePricesAreRedrawnInEveryRegisteredZoneAndGoneZonesAreSkipped) {
    Load({{A, 1}}, false);
    world.Destroy(zones[C]->GetGameObject());
    world.Step(kFrame);
    // The object is gone after the step above, so the map must let go of its pointer before the
    // loop below reads it.
    zones.erase(C);
    UpgradesProgression::RedrawPrices();
    // Only A has a step, yet B and S are redrawn too: registration decides, not the sequence.
    for (const auto& [t, z] : zones) EXPECT_EQ(z->redraws, 1) << engine::EnumToString(t);
    EXPECT_EQ(UpgradesProgression::GetPurchaseZone(C), nullptr);
    EXPECT_EQ(UpgradesProgression::PurchaseZonesCount(), 4);  // the count only follows registration
}

TEST_F(ProgressionTest, TheDormantNavigationGivesTheNextStepsZoneItsArrow) {
    Load({{T::None, 0, 1}, {A, 1}, {B, 1}}, true);
    UpgradesProgression::EnableNextZoneNavigation();
    EXPECT_EQ(zones[A]->arrows, 0);  // the step asks for no arrow
    auto db = UpgradesProgressionDatabase();
    db.oldSystem = true;
    // Entry 0 keeps its default type, None, and serves as the starting step, which makes A at
    // index 1 the next one.
    db.progressionStages.resize(2);
    db.progressionStages[1].upgradeType = A;
    db.progressionStages[1].upgradeLevel = 1;
    db.progressionStages[1].navigationArrow = true;
    // Initialises again without ClearList, so the zones that Load registered remain, and A's is
    // found although PreparePurchaseZones does not run a second time.
    UpgradesProgression::Initialise(db);
    UpgradesProgression::EnableNextZoneNavigation();
    EXPECT_EQ(zones[A]->arrows, 1);
}

TEST(ProgressionDatabase, StepLabelsNameTheIndexTypeAndLevel) {
    UpgradesProgressionDatabase db;
    db.progressionStages.resize(4);
    // Index 3 and level 2 differ on purpose, so a label with the two swapped would not match.
    db.progressionStages[3].upgradeType = T::Boat_L1_D1_N1;
    db.progressionStages[3].upgradeLevel = 2;
    db.RenameStages();
    EXPECT_EQ(db.progressionStages[3].name, "3:Boat_L1_D1_N1 #2");
    EXPECT_EQ(db.progressionStages[0].name, "0:None #0");
}
