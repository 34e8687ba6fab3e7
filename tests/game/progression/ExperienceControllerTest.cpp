/*
 * Drives the experience service from a gain of points to the opening of a locked object, with fake
 * neighbours that write their calls into one ordered list. GainXPPoints adds the points and starts
 * a star flight whose callback the fixture keeps; Land runs it, which may raise the level and show
 * the panel, and panelClosed then leads to the camera, the lock and the end of the pause. Nothing
 * in that chain moves on until the test calls the next callback. The service is reached through
 * static functions, so its state is reset around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "framework/camera/ISeagullOffer.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/IConsoleInterfaceFlag.h"
#include "game/progression/IExperienceBar.h"
#include "game/progression/IExperiencePlayer.h"
#include "game/progression/IExperienceWorld.h"
#include "game/progression/IFloatingTexts.h"
#include "game/progression/IHoverboardPause.h"
#include "game/progression/INewLevelPanel.h"
#include "game/progression/IUpgradePurchaseZone.h"
#include "game/progression/LockedByXpIndicatorBase.h"
#include "game/progression/LockedByXpIndicatorSign.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/SimpleUpgrade.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"
#include "services/analytics/AnalyticsController.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::LogCapture;
using Item = LockedByXPItem;

namespace {

// The step used for world time, in seconds. The tests run one such frame to let the camera arrive
// or to complete an object's destruction.
constexpr float kFrame = 0.05f;

// A locked object that notes when it opens.
class Lockable final : public engine::Component, public IXPLockable {
public:
    void OnObjectUnlocked(LockedByXPItem item) override { unlocked.push_back(item); }
    std::vector<LockedByXPItem> unlocked;
};

// A purchase zone that is only there to be counted.
class CountedZone final : public engine::Component, public IUpgradePurchaseZone {
public:
    // Its answers are fixed and it has no upgrade. The cap test needs it only because a zone's
    // presence in the world decides whether purchases are resumed.
    engine::Component* ZoneComponent() override { return this; }
    UpgradeType Type() const override { return UpgradeType::PierWorkers_L1_D1_N1; }
    BaseUpgrade* Upgrade() const override { return nullptr; }
    std::int32_t NextLevel() const override { return 1; }
    bool IsHighlightActive() const override { return false; }
    void ActivateFromProgress() override {}
    void PlayHightlightParticle() override {}
    void RedrawPrice() override {}
    void CreateNavigationArrow() override {}
};

// Five levels at 0, 10, 20, 30 and 40 points. The rows carry no level number here: the service
// numbers them by position when it starts, so index 1 is level 2, reached at 10 points. World 1 is
// capped at level 4 and world 2 at level 5. Most expected numbers below follow from this table, so
// a changed row changes many tests.
std::shared_ptr<ExperienceDatabase> Table() {
    auto db = std::make_shared<ExperienceDatabase>();
    auto row = [](std::int32_t points, Item item, std::int32_t reward) {
        ExperienceLevelData d;
        d.experienceRequired = points;
        d.lockedItem = item;
        d.moneyReward = reward;
        return d;
    };
    db->experienceData = {row(0, Item::None, 0), row(10, Item::Dock_L1_D2_N1, 50),
                          row(20, Item::Container_L1_D1_N2, 100), row(30, Item::None, 150), row(40, Item::Level2, 200)};
    // An ignored item needs no row of its own: it counts as unlocked with a required level of 0,
    // and asking for it logs nothing.
    db->ignoredItems = {Item::Dock_L1_D1_N1};
    db->worldExperienceData = {{1, 4}, {2, 5}};
    return db;
}

// The experience service in a game scene, with every neighbour it calls replaced by a note in
// `events`; the star flight and the new-level panel wait until the test lets them finish.
class ExperienceControllerTest : public ::testing::Test {
protected:
    // The static state is reset before anything is registered, and Start comes last, once the
    // neighbours are in place. The wall clock is fixed, so no result depends on the time of the
    // run.
    ExperienceControllerTest() {
        dir = test_support::FreshTestFolder("experience");
        engine::DataFolder::Set(dir);
        engine::RegisterEngineComponents();
        RegisterUpgradeTypes();
        RegisterProgressionTypes();
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(32, 8, 8, false);
        world.SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 0));
        test_support::StartTestSave();
        ExperienceController::ResetState();
        AnalyticsController::RegisterTypes();  // analytics hears the level reached through its subscription
        LockedByXpIndicatorBase::ResetState();
        TutorialCamera::ResetState();
        UpgradesController::ResetState();
        UpgradesProgression::ResetState();

        // Set before the neighbours are registered, because their notes are written through this
        // pointer.
        neighbours.test = this;
        Collaborator<IExperiencePlayer>::Register(&neighbours);
        Collaborator<IHoverboardPause>::Register(&neighbours);
        Collaborator<ISeagullOffer>::Register(&neighbours);
        Collaborator<IExperienceWorld>::Register(&neighbours);
        Collaborator<IFloatingTexts>::Register(&neighbours);
        Collaborator<IExperienceBar>::Register(&neighbours);
        Collaborator<INewLevelPanel>::Register(&neighbours);
        Collaborator<IConsoleInterfaceFlag>::Register(&neighbours);
        ExperienceController::OnLevelIncreased += [this] { ++levelUps; };

        Start();
    }
    // The world is a member and is destroyed after this body has run, so the static state is reset
    // while the components still exist.
    ~ExperienceControllerTest() override {
        ExperienceController::ResetState();
        LockedByXpIndicatorBase::ResetState();
        TutorialCamera::ResetState();
        UpgradesController::ResetState();
        UpgradesProgression::ResetState();
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    // Makes a controller and initialises it at once, without waiting for a world step. The notes
    // are cleared afterwards, so a test sees only the calls it causes itself. Some tests call it
    // again, with another table or after a reload of the save.
    void Start(std::shared_ptr<ExperienceDatabase> db = Table()) {
        engine::GameObject* g = world.CreateGameObject("ExperienceController");
        controller = g->AddComponent<ExperienceController>();
        controller->database = engine::AssetRef<ExperienceDatabase>("experience", std::move(db));
        controller->Init();
        events.clear();
    }
    // A dock sign locking `item`, at a place of its own.
    Lockable* LockedDock(Item item, engine::Vector3 at) {
        engine::GameObject* dock = world.CreateGameObject("Dock");
        auto* lockable = dock->AddComponent<Lockable>();
        engine::GameObject* signObject = world.CreateGameObject("Sign");
        // The place is set before Init registers the sign. The camera request is later expected to
        // carry this same position, which shows that the camera flies to the sign and not to the
        // dock object.
        signObject->GetTransform()->SetPosition(at);
        signObject->AddComponent<LockedByXpIndicatorSign>()->Init(lockable, item);
        return lockable;
    }
    // Runs the callback but leaves it in the list, so indices stay valid and a flight can be
    // landed twice on purpose. The assertion leaves this function before a bad index is used.
    void Land(size_t flight) {
        ASSERT_LT(flight, flights.size());
        flights[flight]();
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }

    // Every neighbour the level-up calls, each call noted in `events`.
    struct Neighbours final : IExperiencePlayer,
                              IHoverboardPause,
                              ISeagullOffer,
                              IExperienceWorld,
                              IFloatingTexts,
                              IExperienceBar,
                              INewLevelPanel,
                              IConsoleInterfaceFlag {
        // One object plays all the neighbours, so calls to different interfaces end up in a single
        // list and their order relative to each other can be compared.
        ExperienceControllerTest* test = nullptr;
        void PausePurchase() override { test->events.push_back("pause"); }
        void UnpausePurchase(float d) override { test->events.push_back(fmt::format("unpause {}", d)); }
        engine::Vector3 Position() const override { return {1, 0, 2}; }
        void SetHoverboardPaused(bool p) override { test->events.push_back(p ? "hoverboard on" : "hoverboard off"); }
        void SetSeagullPaused(bool p) override { test->events.push_back(p ? "seagull on" : "seagull off"); }
        // Read at the time of each call, so a test moves the player to another world just by
        // assigning worldNumber.
        std::int32_t LevelNumber() const override { return test->worldNumber; }
        void SpawnFloatingText(std::int32_t style, const std::string& text, engine::Vector3 at) override {
            EXPECT_EQ(style, GetLegacyHash("Stars"));
            // The player is at {1, 0, 2}, so the text is expected 3 to the side and 6 above: {1 +
            // 3, 0 + 6, 2} = {4, 6, 2}.
            EXPECT_EQ(at, (engine::Vector3{4, 6, 2}));
            test->events.push_back("text " + text);
        }
        void PlayXpGainedAnimation(std::int32_t stars, engine::Vector3, std::function<void()> done) override {
            test->events.push_back(fmt::format("stars {}", stars));
            // The callback is kept instead of called, which lets a test look at the state while
            // the stars are still in the air and choose the order in which flights land.
            test->flights.push_back(std::move(done));
        }
        void Show(const ExperienceLevelData& row, std::function<void()> closed) override {
            test->events.push_back(fmt::format("panel {}", row.Level));
            // Holds one callback: a later panel replaces it. It stays empty until a panel has been
            // shown, and calling an empty std::function throws, so a level-up must come before
            // panelClosed().
            test->panelClosed = std::move(closed);
        }
        void UpdateUI(bool instantly) override { test->events.push_back(instantly ? "bar drawn" : "bar animated"); }
        bool IsUIActive() const override { return test->uiActive; }
    } neighbours;
    engine::World world;
    fs::path dir;
    ExperienceController* controller = nullptr;
    std::vector<std::string> events;
    std::vector<std::function<void()>> flights;
    std::function<void()> panelClosed;
    int worldNumber = 1;
    bool uiActive = true;
    int levelUps = 0;
};

using Events = std::vector<std::string>;

}  // namespace

// Follows one whole level-up. 12 points pass level 2's threshold of 10, and the pause starts with
// the gain itself, before the level changes, so nothing can be bought while the stars fly.
TEST_F(ExperienceControllerTest, TheLevelUpPausesPurchasesUntilTheLockedObjectHasOpened) {
    Lockable* dock = LockedDock(Item::Dock_L1_D2_N1, {10, 0, 5});
    LogCapture log;

    ExperienceController::GainXPPoints(12);
    EXPECT_EQ(events, (Events{"pause", "hoverboard on", "seagull on", "text +12", "stars 12"}));
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 12);
    EXPECT_EQ(ExperienceController::CurrentLevel(), 1);  // the stars are still flying

    events.clear();
    Land(0);
    EXPECT_EQ(ExperienceController::CurrentLevel(), 2);
    EXPECT_EQ(events, (Events{"bar animated", "panel 2"}));
    EXPECT_TRUE(log.Contains("LEVEL REACHED: 2"));
    EXPECT_EQ(levelUps, 1);

    // The player closes the panel: the camera flies to the lock, which opens on arrival.
    events.clear();
    ASSERT_TRUE(panelClosed);
    // Closing the panel only asks for the camera: the dock is still locked and the pauses still
    // hold until the next frame.
    panelClosed();
    EXPECT_EQ(events, (Events{"bar animated"}));
    ASSERT_EQ(TutorialCamera::Requests().size(), 1u);
    EXPECT_EQ(TutorialCamera::Requests()[0].position, (engine::Vector3{10, 0, 5}));
    EXPECT_FLOAT_EQ(TutorialCamera::Requests()[0].freezeTime, 1.5f);
    EXPECT_TRUE(TutorialCamera::Requests()[0].debug);
    EXPECT_TRUE(dock->unlocked.empty());
    // A single frame brings the camera to the lock. The object opens then, and purchases resume
    // with a delay of 1.5, the same number as the camera's freeze time.
    world.Step(kFrame);
    EXPECT_EQ(dock->unlocked, (std::vector<Item>{Item::Dock_L1_D2_N1}));
    EXPECT_EQ(events, (Events{"bar animated", "hoverboard off", "seagull off", "unpause 1.5"}));
    // An opened lock is no longer listed, so a later lookup cannot open the same object again.
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::Dock_L1_D2_N1), nullptr);
}

// No panel to show: the console hides the interface, or there is no panel in the game.
TEST_F(ExperienceControllerTest, WithoutThePanelTheObjectOpensAtOnceAndPurchasesResume) {
    struct Case {
        const char* name;
        bool uiActive;
        bool panel;
    };
    for (const Case& c : {Case{"console interface hidden", false, true}, Case{"no panel yet", true, false}}) {
        SCOPED_TRACE(c.name);
        // Puts the level back to 1 and the points to 0, so the second case can pass the threshold
        // of 10 again. The lock has to be made anew as well, since the first case used up its
        // indicator.
        ExperienceController::SetLevelDev(1);
        Lockable* dock = LockedDock(Item::Dock_L1_D2_N1, {10, 0, 5});
        uiActive = c.uiActive;
        // The two cases switch off one condition each: the first has a panel but a hidden
        // interface, the second an active interface but no panel. Registering null takes the panel
        // out.
        if (!c.panel) Collaborator<INewLevelPanel>::Register(nullptr);
        flights.clear();
        ExperienceController::GainXPPoints(10);
        events.clear();
        Land(0);
        EXPECT_EQ(ExperienceController::CurrentLevel(), 2);
        EXPECT_EQ(dock->unlocked, (std::vector<Item>{Item::Dock_L1_D2_N1}));
        EXPECT_EQ(events, (Events{"bar animated", "hoverboard off", "seagull off", "unpause 1.5"}));
        EXPECT_TRUE(TutorialCamera::Requests().empty());
    }
}

// Level 2 locks a dock in the table, but no sign for it was made in the scene. Without this path
// the pause would last for good, since there is no camera arrival to end it.
TEST_F(ExperienceControllerTest, ALevelWhoseLockHasNoIndicatorResumesPurchasesAfterThePanel) {
    ExperienceController::GainXPPoints(10);
    Land(0);
    events.clear();
    panelClosed();
    EXPECT_EQ(events, (Events{"bar animated", "hoverboard off", "seagull off", "unpause 1.5"}));
    EXPECT_TRUE(TutorialCamera::Requests().empty());
}

// The cap only stops growth: a world without cap data, or one capped below what the player
// holds, leaves the points as they are.
TEST_F(ExperienceControllerTest, AWorldWithoutCapDataKeepsThePoints) {
    // The developer call sets the points to the level's own threshold, 10, and the gain makes them
    // 15.
    ExperienceController::SetLevelDev(2);
    ExperienceController::GainXPPoints(5);
    ASSERT_EQ(ExperienceController::ExperiencePoints(), 15);

    // The table's caps name worlds 1 and 2 only. For world 3 the gain of 7 is dropped and the 15
    // points stay, with an error in the log instead of a reset to some default.
    worldNumber = 3;
    events.clear();
    flights.clear();
    LogCapture log;
    ExperienceController::GainXPPoints(7);
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 15);
    EXPECT_EQ(ExperienceController::CurrentLevel(), 2);
    EXPECT_TRUE(log.Contains("[Experience Database] Data for world 3 is not found"));
    EXPECT_TRUE(ExperienceController::IsMax());
    EXPECT_TRUE(flights.empty());  // no stars, no text: the at-cap branch
    EXPECT_EQ(events, (Events{"hoverboard off", "seagull off"}));

    // Back from world 2 at level 5 (40 points) into world 1, capped at level 4 (30 points).
    worldNumber = 2;
    ExperienceController::SetLevelDev(5);
    worldNumber = 1;
    // The player holds 40 points and world 1 stops at 30. Clamping the sum to the cap would take
    // 10 points away, so a gain here must leave the 40 untouched.
    ExperienceController::GainXPPoints(3);
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 40);
}

// 25 points are past both 10 and 20, yet a landing raises the level by one, so each level gets its
// own panel and its own lock.
TEST_F(ExperienceControllerTest, AGainPastTwoThresholdsRaisesOneLevelAndTheNextGainTheOther) {
    ExperienceController::GainXPPoints(25);
    Land(0);
    EXPECT_EQ(ExperienceController::CurrentLevel(), 2);
    panelClosed();
    events.clear();
    // Any further gain is enough to collect the level still owed: 26 points are tested against
    // level 3's threshold of 20.
    ExperienceController::GainXPPoints(1);
    EXPECT_EQ(events.front(), "pause");  // 26 is past level 3's threshold already
    // Index 1, because the first flight is still in the list after it has landed.
    Land(1);
    EXPECT_EQ(ExperienceController::CurrentLevel(), 3);
    EXPECT_EQ(levelUps, 2);
}

// Both gains are added at once, so the points stand at 12 when the first flight lands, already
// past 10. The level still waits, because a second flight is in the air.
TEST_F(ExperienceControllerTest, OnlyTheLastStarFlightChecksForALevelUp) {
    ExperienceController::GainXPPoints(6);
    ExperienceController::GainXPPoints(6);
    Land(0);  // the first flight's stars land while the second's still fly
    EXPECT_EQ(ExperienceController::CurrentLevel(), 1);
    Land(1);
    EXPECT_EQ(ExperienceController::CurrentLevel(), 2);
    // Runs the first callback a second time. The level is 2 by now and 12 points are short of
    // level 3's 20, so no further level comes of it.
    Land(0);
    EXPECT_EQ(levelUps, 1);
}

TEST_F(ExperienceControllerTest, AtTheWorldsCapTheGainShowsNothingAndEndsThePause) {
    // World 1 stops at level 4 (30 points).
    ExperienceController::SetLevelDev(4);
    events.clear();
    LogCapture log;
    // 30 points are already the cap, so the gain of 5 is dropped. No pause is started, but the two
    // calls that end one are still made.
    ExperienceController::GainXPPoints(5);
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 30);
    EXPECT_EQ(events, (Events{"hoverboard off", "seagull off"}));  // no zone: nothing to resume
    EXPECT_TRUE(log.Contains("IsMax:0"));

    // At the table's last row (world 2 stops at level 5) every gain pauses, and a purchase
    // zone in the scene makes purchases resume.
    world.CreateGameObject("Zone")->AddComponent<CountedZone>();
    worldNumber = 2;
    ExperienceController::SetLevelDev(5);
    events.clear();
    // The pause begins and ends within this one call. No flight is started, so no callback is left
    // that could end it later.
    ExperienceController::GainXPPoints(2);
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 40);
    EXPECT_EQ(events, (Events{"pause", "hoverboard on", "seagull on", "hoverboard off", "seagull off", "unpause 1.5"}));
    EXPECT_EQ(ExperienceController::CurrentLevel(), 5);
    EXPECT_TRUE(flights.empty());
}

TEST_F(ExperienceControllerTest, LockQueriesFollowTheTable) {
    EXPECT_EQ(ExperienceController::CurrentLevel(), 1);  // a new game
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 0);
    struct Case {
        Item item;
        std::int32_t level;
        bool unlocked;
        std::int32_t required;
        bool logged;
    };
    // An item without a row gets the required level 100, yet it counts as unlocked at level 1: the
    // unlock query does not compare against that fallback. An item missing from the table is
    // therefore open, not locked for good, and the log is the only sign of the gap.
    const std::vector<Case> cases = {
        {Item::None, 1, true, 100, true},          // None has no row: its required level is the fallback
        {Item::Dock_L1_D1_N1, 1, true, 0, false},  // ignored
        {Item::Dock_L1_D2_N1, 1, false, 2, false}, {Item::Dock_L1_D2_N1, 2, true, 2, false},
        {Item::Level2, 4, false, 5, false},        {Item::FishPlace_L1_D1_N1, 1, true, 100, true},  // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.item) + " at level " + std::to_string(c.level));
        ExperienceController::SetLevelDev(c.level);
        // A new capture for each case, so a message logged for an earlier item cannot satisfy or
        // spoil the check for this one.
        LogCapture log;
        EXPECT_EQ(ExperienceController::IsItemUnlocked(c.item), c.unlocked);
        EXPECT_EQ(ExperienceController::GetRequredLevel(c.item), c.required);
        EXPECT_EQ(log.Contains("Locked item is not found in dictionary: " + engine::EnumToString(c.item)), c.logged);
    }
}

TEST_F(ExperienceControllerTest, ADuplicateLockedItemIsLoggedAndTheFirstRowWins) {
    auto db = Table();
    // Index 3 is level 4, while the same dock is already locked by level 2. If the later row won,
    // the required level would read 4 instead of 2.
    db->experienceData[3].lockedItem = Item::Dock_L1_D2_N1;
    LogCapture log;
    Start(db);
    EXPECT_TRUE(log.Contains("Duplicate locked item found: Dock_L1_D2_N1"));
    EXPECT_EQ(ExperienceController::GetRequredLevel(Item::Dock_L1_D2_N1), 2);
    // The rows after the duplicate are still numbered: the last one, index 4, is level 5.
    EXPECT_EQ(db->experienceData[4].Level, 5);
}

TEST_F(ExperienceControllerTest, TheDeveloperLevelSetOpensTheLevelsLockWithoutPanelOrPause) {
    Lockable* dock = LockedDock(Item::Container_L1_D1_N2, {0, 0, 0});
    LogCapture log;
    // Jumps from level 1 to 3 and sets the points to that level's threshold, 20. The change event
    // is raised once for the jump, not once per level passed.
    ExperienceController::SetLevelDev(3);
    EXPECT_EQ(ExperienceController::CurrentLevel(), 3);
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 20);
    EXPECT_EQ(dock->unlocked, (std::vector<Item>{Item::Container_L1_D1_N2}));
    EXPECT_EQ(events, (Events{"bar drawn"}));
    EXPECT_EQ(levelUps, 1);
    EXPECT_FALSE(log.ContainsSubstring("LEVEL REACHED"));
}

// The upgrades hand a bought stage's experience to the service it installs at start-up.
TEST_F(ExperienceControllerTest, ABoughtStageGrantsTheExperienceOfTheCurrentRule) {
    auto upgrade = std::make_shared<SimpleUpgrade>();
    upgrade->upgradeType = UpgradeType::PierWorkers_L1_D1_N1;
    // Index 0 is the stage the upgrade starts on, so the first purchase pays the amounts of index
    // 1 and the second those of index 2.
    upgrade->upgrades.resize(3);
    upgrade->upgrades[1].xpAmount = 4;
    upgrade->upgrades[1].xpAmountNew = 7;
    upgrade->upgrades[2].xpAmount = 2;
    auto database = std::make_shared<UpgradesDatabase>();
    database->upgrades.emplace_back("mem", upgrade);
    UpgradesController::Initialise(database);

    // Stage 1 holds both amounts, 4 and 7, and the current rule takes 7. After the switch to the
    // old system stage 2 pays its xpAmount of 2, so the total is 7 + 2 = 9.
    upgrade->UpgradeStage();
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 7);
    UpgradesProgression::SetOldSystem(true);
    upgrade->UpgradeStage();
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 9);
}

// Level 3 starts at 20 points and the gain makes 24. The stars never land here, which shows that
// points are saved as soon as they are gained.
TEST_F(ExperienceControllerTest, LevelAndPointsAreKeptInTheSave) {
    ExperienceController::SetLevelDev(3);
    ExperienceController::GainXPPoints(4);
    ASSERT_TRUE(SaveController::ForceSave());
    SaveController::Reset();
    SaveController::Initialise(0, false);
    // The old controller has to go first: with none left the level reads 1, so the 3 and the 24
    // seen after Start can only come from the save. The step completes the destruction.
    world.Destroy(controller->GetGameObject());
    world.Step(kFrame);
    EXPECT_EQ(ExperienceController::CurrentLevel(), 1);  // no controller
    Start();
    EXPECT_EQ(ExperienceController::CurrentLevel(), 3);
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 24);
}

// A missing table is no error at start-up. The service then has no thresholds or caps to work
// with, so it drops gains and leaves the points at 0.
TEST_F(ExperienceControllerTest, StartsWithoutATableAndDropsThePoints) {
    world.Destroy(controller->GetGameObject());
    world.Step(kFrame);
    LogCapture log;
    engine::GameObject* g = world.CreateGameObject("Bare");
    g->AddComponent<ExperienceController>()->Init();
    EXPECT_TRUE(log.Contains("[Experience]: Initialised"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    ExperienceController::GainXPPoints(5);
    EXPECT_EQ(ExperienceController::ExperiencePoints(), 0);
    EXPECT_TRUE(ExperienceController::IsItemUnlocked(Item::None));
}
