/*
 * Runs the real game scene against a scripted publisher's kit and checks how GameController
 * starts, saves and shuts down. NewWorld must come first, since it clears the previous game and
 * installs the data root, save folder and kit; then a test loads the boot scene or calls LoadGame,
 * and steps frames by hand. Start-up is observed from outside, through log lines and a few state
 * checks gathered in StartUpSteps. The boot test and the missing-reference test share that table,
 * so a changed step number or log text has to be changed there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/storage/DataFolder.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/progression/UpgradesController.h"
#include "game/session/GameController.h"
#include "game/session/GameRegistry.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using engine::LogCapture;
using kits::AnswerOutcome;
using kits::AnswerScript;
using kits::oriel::OrielKit;
using kits::oriel::OrielKitConfig;
using kits::oriel::OrielKitStandIn;

namespace {

constexpr const char* kSaved = "[Save Controller]: Game is saved!";
constexpr const char* kServicesInitialised = "[Analytics]: Services initialised";
// The same text as step 18 in StartUpSteps; seeing it means start-up got as far as the player.
constexpr const char* kLastStepLine = "[Player]: Initialised";
constexpr float kFrame = 1.0f / 60.0f;

// What shows that one start-up step ran: its log line, or for the services that log nothing
// on success, their state.
struct StepProbe {
    int step;
    std::string line;
    // When set, this replaces the log check and `line` stays empty.
    std::function<bool()> ran;
};

// The instance is tested first because there is none before step 7 has run, or when its reference
// is missing.
bool PoolsReady() { return PoolManager::Instance() && PoolManager::Instance()->IsInited(); }
bool CurrenciesReady() { return CurrenciesController::Instance() != nullptr; }
// Reads a static list, so it tells something about the current game only because EndWorld resets
// the process state between cases.
bool UpgradesReady() { return !HarborFalcon::UpgradesController::ActiveUpgrades().empty(); }

// Steps 2 to 18 in order; step 19 (the kit) is checked on its own.
std::vector<StepProbe> StartUpSteps() {
    // Keep the rows in start-up order: the boot test looks for each line after the one before it,
    // so a swapped pair fails there.
    return {
        {2, "[Save Controller]: Save is loaded!", {}},
        {3, "[Analytics]: Initialised", {}},
        {4, "[NTesting]: Initialised", {}},
        {5, "[NTesting]: InterstitialNTesting registered", {}},
        {6, "[Session Stats]: Initialised", {}},
        {7, "", PoolsReady},
        {8, "[Particles System]: Initialised", {}},
        {9, "[Video Previews]: Initialised", {}},
        {10, "", CurrenciesReady},
        {11, "[Floating Text]: Initialised", {}},
        {12, "", UpgradesReady},
        {13, "[Store Database]: Initialized!", {}},
        {14, "[Experience]: Initialised", {}},
        {15, "[Tutorial]: Initialised", {}},
        {16, "[NTesting]: UpgradesNTesting registered", {}},
        {17, "[Level]: Initialised", {}},
        {18, "[Player]: Initialised", {}},
    };
}

// Sets the scene reference of that name to null.
struct ClearReference {
    std::string name;
    // Called once per reference field, whatever its type. A name that matches no field clears
    // nothing and gives no sign of it, so a misspelt name shows up as a start-up that is not
    // stopped.
    template <class T>
    void operator()(const char* field, engine::Ref<T>& reference) {
        if (name == field) reference = nullptr;
    }
    // The controller's fields include plain strings, which the visitor has to accept too; they are
    // left alone.
    void operator()(const char*, std::string&) {}
};

// A running game on the real data: a data folder of the test's own, an injected wall clock,
// and the publisher's kit stand-in as each test wants it. NewWorld starts a fresh game, so
// each case of a table gets its own.
class GameControllerTest : public ::testing::Test {
protected:
    // The folder is named after suite and test, so tests do not see each other's saves, and it is
    // emptied first, so leftovers of an earlier run cannot make a file check pass.
    GameControllerTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(HF_TEST_OUTPUT) / "gamecontroller" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GameControllerTest() override { EndWorld(); }

    // The kit reports ready as scripted; the remote configuration never, unless asked.
    void NewWorld(AnswerScript ready, AnswerScript remote = AnswerScript::Never()) {
        // Ends the previous game first, because the registrations and settings below are
        // process-wide and the reset would wipe them if it came later. The save folder is not
        // emptied here: a save written by one case is still there for the next.
        EndWorld();
        HarborFalcon::RegisterGame();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        engine::DataFolder::Set(dir);
        engine::AtomicWriteOptions fast;
        fast.sync = false;
        SaveController::SetWriteOptions(fast);
        world = std::make_unique<engine::World>();
        world->SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 3600));
        OrielKitConfig config;
        config.initialization = ready;
        config.remoteConfig = remote;
        config.analyticsEnabled = false;
        kit = std::make_shared<OrielKitStandIn>(config);
        // The boot scene starts the other publisher's kit panels too.
        kits::AndroidKitStandIn::InstallFromFile(fs::path(HF_SOURCE_DATA) / kits::AndroidKitConfig::kDefaultFile);
        // The kit has to be in place before a scene is loaded, as start-up subscribes to its
        // events and may find it ready already.
        OrielKit::InstallAll(kit);
    }

    // The game scene straight away, on a tween runner that survives it as the boot scene's
    // does. `clearReference` names a scene reference to empty before anything wakes.
    GameController* LoadGame(const std::string& clearReference = {}) {
        engine::GameObject* runner = world->CreateGameObject("Initialiser");
        world->DontDestroyOnLoad(runner);
        runner->AddComponent<Tween>()->Init(32, 8, 8, false);
        // Inside the batch the scene's objects exist but have not woken, so the controller can be
        // found and its reference cleared in time. EndBatch lets them wake, and start-up has run
        // by the time LoadGame returns.
        world->BeginBatch();
        engine::Scene* scene = engine::SceneManager::LoadScene("Game");
        GameController* controller = world->FindObjectOfType<GameController>();
        if (controller && !clearReference.empty()) {
            ClearReference clear{clearReference};
            controller->Fields(clear);
        }
        world->EndBatch();
        // Null when the scene failed to load or holds no controller. A start-up stopped at a
        // missing reference still returns the controller.
        return scene ? controller : nullptr;
    }

    void EndWorld() {
        // The world goes first, so components being destroyed still find the static state and the
        // kit they used. With no world yet, as on the first NewWorld, the reset does nothing.
        world.reset();
        engine::ProcessState::ResetAll();
        kit.reset();
    }

    fs::path File(const char* name) const { return dir / name; }

    std::unique_ptr<engine::World> world;
    std::shared_ptr<OrielKitStandIn> kit;
    fs::path dir;
};

// Tells whether a step ran, not when; the boot test checks the order itself.
bool StepRan(const StepProbe& s, const LogCapture& log) { return s.ran ? s.ran() : log.Contains(s.line); }

TEST_F(GameControllerTest, BootBringsTheGameServicesUpInOrder) {
    LogCapture log;
    NewWorld(AnswerScript::NowWith(AnswerOutcome::Success), AnswerScript::LaterWith(90, AnswerOutcome::Success));
    ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
    // The loading screen holds the game back until the remote configuration has answered (frame 90).
    ASSERT_TRUE(world->StepUntil([] { return GameController::Instance() != nullptr; }, 300, kFrame));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    GameController* controller = GameController::Instance();
    EXPECT_EQ(controller->GetGameObject()->GetScene()->Name(), "Game");
    EXPECT_FALSE(controller->buildId.empty());
    EXPECT_EQ(GameController::BuildId(), controller->buildId);
    EXPECT_EQ(SaveController::BuildId(), controller->buildId) << "set before the save is loaded";

    // Start-up lines are searched from here on. Were this line absent, the index would be negative
    // and the searches below would have no starting point, hence the ASSERT.
    int at = log.IndexOf("[Initialiser]: Creating module: Ads Manager");
    ASSERT_GE(at, 0);
    for (const StepProbe& s : StartUpSteps()) {
        if (s.ran) {
            EXPECT_TRUE(s.ran()) << "step " << s.step;
            continue;
        }
        const int next = log.IndexOf(s.line, at);
        EXPECT_GT(next, at) << "step " << s.step << ": " << s.line;
        // A missing line leaves `at` where it was, so one absent step is reported once and the
        // later ones are still checked against the last line found.
        at = next > at ? next : at;
    }
    // The kit was ready before start-up: gameplay starts at its end, once.
    EXPECT_GT(log.IndexOf(kServicesInitialised, at), at);
    EXPECT_EQ(kit->CallCount("GameplayStarted"), 1);

    // The remote tests learn of the remote configuration in their order.
    world->StepFrames(100, kFrame);
    const int interstitial = log.IndexOf("[NTesting]: InterstitialNTesting variables loaded");
    // Needed for the comparison below, which a negative index for a missing line would let pass.
    EXPECT_GE(interstitial, 0);
    EXPECT_GT(log.IndexOf("[NTesting]: UpgradesNTesting variables loaded"), interstitial);
    EXPECT_EQ(log.Count(kServicesInitialised), 1);
}

TEST_F(GameControllerTest, AKitReadyLaterStartsGameplayOnceWhenItIsReady) {
    LogCapture log;
    NewWorld(AnswerScript::LaterWith(20, AnswerOutcome::Success));
    ASSERT_NE(LoadGame(), nullptr);
    ASSERT_TRUE(log.Contains(kLastStepLine));
    EXPECT_FALSE(log.Contains(kServicesInitialised));
    EXPECT_EQ(kit->CallCount("GameplayStarted"), 0);

    // The kit answers after 20 frames; 40 leaves room without letting a kit that never answers
    // hang the test.
    ASSERT_TRUE(world->StepUntil([&] { return kit->IsInitialized(); }, 40, kFrame));
    // The two lines must be neighbours in the log: gameplay starts inside the kit's event, not on
    // some later frame.
    EXPECT_EQ(log.IndexOf(kServicesInitialised), log.IndexOf("Kit: advertising and analytics are ready") + 1)
        << "in the kit's own call";
    EXPECT_EQ(kit->CallCount("GameplayStarted"), 1);

    kit->Events().initialized.Raise();  // a kit that reports ready twice
    world->StepFrames(30, kFrame);
    EXPECT_EQ(log.Count(kServicesInitialised), 1);
    EXPECT_EQ(kit->CallCount("GameplayStarted"), 1);
}

TEST_F(GameControllerTest, TheControllerLeavesTheKitsEventWithTheScene) {
    NewWorld(AnswerScript::Never());
    ASSERT_NE(LoadGame(), nullptr);
    // Shows that the controller did subscribe; without this the 0 at the end would prove nothing.
    EXPECT_EQ(kit->Events().initialized.Count(), 1u);
    ASSERT_NE(engine::SceneManager::UnloadSceneAsync("Game"), nullptr);
    world->StepFrames(2, kFrame);
    ASSERT_EQ(GameController::Instance(), nullptr);
    EXPECT_EQ(kit->Events().initialized.Count(), 0u);
}

TEST_F(GameControllerTest, LosingFocusWritesTheSaveAtOnceAndRegainingItWritesNothing) {
    LogCapture log;
    NewWorld(AnswerScript::Never());
    ASSERT_NE(LoadGame(), nullptr);
    world->Step(kFrame);
    // No file yet, so the one found after the focus change was written by it.
    ASSERT_FALSE(fs::exists(File("save")));

    world->SetApplicationFocus(false);
    world->Step(kFrame);
    EXPECT_TRUE(fs::exists(File("save")));
    EXPECT_EQ(log.Count(kSaved), 1);

    // With the file gone, a write on regaining focus would show as a new file as well as in the
    // count.
    fs::remove(File("save"));
    world->SetApplicationFocus(true);
    world->StepFrames(3, kFrame);
    EXPECT_FALSE(fs::exists(File("save")));
    EXPECT_EQ(log.Count(kSaved), 1);
}

TEST_F(GameControllerTest, TheSaveClockRunsOnScaledTime) {
    NewWorld(AnswerScript::Never());
    ASSERT_NE(LoadGame(), nullptr);
    world->StepFrames(60, 0.05f);
    const float played = SaveController::GameTime();
    // 60 frames of 0.05 s make 3 s; the tolerance allows for about one frame more or less.
    EXPECT_NEAR(played, 3.0f, 0.06f);
    world->SetTimeScale(0);
    world->StepFrames(60, 0.05f);
    EXPECT_FLOAT_EQ(SaveController::GameTime(), played);
}

TEST_F(GameControllerTest, AutosaveStopsWithTheGameScene) {
    // The loaded case comes first as the control: it shows that 35 s is long enough for one
    // autosave, so the 0 after unloading means that autosaving stopped.
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "scene unloaded" : "scene loaded");
        NewWorld(AnswerScript::Never());
        ASSERT_NE(LoadGame(), nullptr);
        world->Step(kFrame);
        if (unload) {
            ASSERT_NE(engine::SceneManager::UnloadSceneAsync("Game"), nullptr);
            world->StepFrames(2, kFrame);
            ASSERT_EQ(GameController::Instance(), nullptr);
        }
        // Opened after loading and unloading, so a save made during those is not counted.
        LogCapture log;
        SaveController::MarkAsSaveIsRequired();
        world->StepFrames(140, 0.25f);  // 35 s of game time
        EXPECT_EQ(log.Count(kSaved), unload ? 0 : 1);
    }
}

TEST_F(GameControllerTest, AMissingReferenceStopsStartUpAtItsStep) {
    // Two references belong to step 10. Clearing either must keep the currencies controller from
    // starting, so both have to be checked before that step does any work.
    const struct {
        const char* field;
        int step;
    } cases[] = {
        {"poolManager", 7},           {"particlesController", 8},     {"videoPreviewController", 9},
        {"currenciesController", 10}, {"currenciesUIController", 10}, {"floatingTextController", 11},
        {"upgradesController", 12},   {"storeController", 13},        {"experienceController", 14},
        {"tutorialController", 15},   {"levelController", 17},        {"player", 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        NewWorld(AnswerScript::NowWith(AnswerOutcome::Success));
        LogCapture log;
        GameController* controller = LoadGame(c.field);
        ASSERT_NE(controller, nullptr);

        EXPECT_TRUE(log.Contains(fmt::format("[Game Controller]: {} is missing! Start-up stopped at step {}.", c.field,
                                             c.step)));
        // Start-up reports the first missing reference and returns; a second error would mean that
        // a later step ran into the gap.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        // For "storeController" at step 13, steps 2 to 12 must have run and 13 to 18 must not. The
        // comparison works in both directions, so a step that runs too early fails as well.
        for (const StepProbe& s : StartUpSteps()) EXPECT_EQ(StepRan(s, log), s.step < c.step) << "step " << s.step;
        EXPECT_EQ(kit->CallCount("GameplayStarted"), 0);
        EXPECT_FALSE(log.Contains(kServicesInitialised));
        EXPECT_EQ(GameController::Instance(), controller) << "the instance is set first";
        world->Step(kFrame);  // the frame goes on without the missing service
    }
}

}  // namespace
