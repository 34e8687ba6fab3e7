/*
 * Drives the level controller through whole loads in an engine world stepped frame by frame, and
 * reads the outcome from the captured log and the controller's static state. The fixture writes
 * two tiny scene files, builds a matching database in memory, and offers fakes that log when the
 * load calls them. A test makes a controller, calls Initialise to start the first load, and steps
 * until loading ends. Much of the state is static and outlives a world, so it is reset around each
 * test and again for each case that starts a fresh world.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/loading/GameLoadingController.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "framework/ui/UIController.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WorkerBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/ResourceManager.h"
#include "game/hud/UIGame.h"
#include "game/hud/UILoading.h"
#include "game/navigation/INavMeshAgent.h"
#include "game/navigation/NavMeshInitialiser.h"
#include "game/port/DistanceToggle.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelBehaviour.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"
#include "game/port/PortRegistration.h"
#include "game/port/ShipBehavior.h"
#include "game/port/ShipUpgradeManager.h"
#include "game/progression/UpgradesProgression.h"
#include "tests/support/Collaborators.h"
#include "tests/support/FixedNavDelivery.h"
#include "tests/support/PortFakes.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::LogCapture;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 60 frames a second this is 10 seconds of game time; a load that never finishes then fails the
// test instead of hanging it.
constexpr int kMaxFrames = 600;

// Waits in the load's first pass and says so in the log, so its release shows in the order.
class LoggingAgent : public engine::Component, public INavMeshAgent {
public:
    void OnNavMeshUpdated() override { engine::Log::Info("[Test]: agent released"); }
};

// Two small worlds: scene files below the test's own folder, each a level root with a port
// (no docks) and a navigation surface, and a database built in code.
class LevelLoadTest : public ::testing::Test {
protected:
    // The order matters: types are registered before a scene file names them, the data folder is
    // set before the save starts, and the statics are cleared before a new world can use them.
    LevelLoadTest() {
        dir = test_support::FreshTestFolder("level");
        fs::create_directories(dir / "data" / "scenes");
        engine::RegisterEngineComponents();
        RegisterPortComponents();
        RegisterUIPageComponents();
        RegisterLoadingComponents();
        RegisterLevelTypes();
        ResetStatics();
        engine::AssetDatabase::SetRoot((dir / "data").string());
        engine::DataFolder::Set(dir / "persistent");
        for (const char* scene : {"LTWorld1", "LTWorld2"}) WriteLevelScene(scene);

        world = std::make_unique<engine::World>();
        engine::GameObject* runner = world->CreateGameObject("Initialiser");
        // Marked to outlive scene changes, since the tween runner must still be there after a
        // switch unloads the first world's scene.
        world->DontDestroyOnLoad(runner);
        runner->AddComponent<Tween>()->Init(64, 8, 8, false);
        test_support::StartTestSave();

        database = std::make_shared<LevelDatabase>();
        for (int id : {1, 2}) {
            LevelData level;
            level.levelID = id;
            level.levelSceneName = "LTWorld" + std::to_string(id);
            level.upgradesProgressionDatabase =
                engine::AssetRef<UpgradesProgressionDatabase>("", std::make_shared<UpgradesProgressionDatabase>());
            database->levels.push_back(level);
        }
    }
    ~LevelLoadTest() override {
        // The world goes first, so that components being destroyed cannot write into statics or a
        // save that have already been reset.
        world.reset();
        ResetStatics();
        SaveController::Reset();
        SaveController::SetWriteOptions({});
        engine::Assets::Clear();
        engine::AssetDatabase::SetRoot("data");
        engine::DataFolder::Reset();
    }

    // Clears the static state the load and its checks touch. It runs before and after every test,
    // and between the cases of the test on the first world's choice, where one test body starts
    // several loads from scratch.
    static void ResetStatics() {
        LevelController::ResetState();
        NavMeshInitialiser::Initialise();
        UpgradesProgression::ResetState();
        GameLoadingController::ResetState();
        DistanceToggle::ResetState();
        HarborBehavior::ResetState();
        PierBehavior::ResetState();
        TutorialCamera::ResetState();
        PlayerBehavior::ResetState();
        ShipUpgradeManager::ResetState();
        ResourceManager::Reset();
        MoneyStackBehaviour::SetBoostIncomeMultiplier(1);
        Tween::ResetState();
    }

    void WriteLevelScene(const std::string& name) {
        // The refs 3 and 4 point at the ids of the other two components on the same object, which
        // is how the level root gets its port and its surface. The stream is a temporary, so the
        // file is flushed and closed when the statement ends.
        std::ofstream(dir / "data" / "scenes" / (name + ".json"))
            << R"({"objects": [{"id": 1, "name": "Level", "components": [
            {"type": "LevelBehaviour", "id": 2, "fields": {"harborBehavior": {"ref": 3}, "navMeshSurface": {"ref": 4}}},
            {"type": "HarborBehavior", "id": 3},
            {"type": "NavMeshSurface", "id": 4}]}]})";
    }

    // The loading page over the game page, as the game scene's canvas holds them.
    void AddPages() {
        world->BeginBatch();
        engine::GameObject* canvas = world->CreateGameObject("UI");
        UIController* ui = canvas->AddComponent<UIController>();
        UIGame* game = world->CreateGameObject("Game Page", canvas->GetTransform())->AddComponent<UIGame>();
        engine::GameObject* loadingObject = world->CreateGameObject("Loading Page", canvas->GetTransform());
        UILoading* loading = loadingObject->AddComponent<UILoading>();
        loading->fadePanel = loadingObject->AddComponent<engine::CanvasGroup>();
        ui->pages = {engine::Ref<UIPage>(game), engine::Ref<UIPage>(loading)};
        world->EndBatch();
        world->Step(kFrame);
    }

    // Returns the controller before its start-up call, so that a test can set the debug fields or
    // the player first. It shares the fixture's database, which lets a test compare entries by
    // address.
    LevelController* MakeController() {
        LevelController* controller = world->CreateGameObject("LevelController")->AddComponent<LevelController>();
        controller->levelDatabase = engine::AssetRef<LevelDatabase>("", database);
        return controller;
    }

    // Returns false when the frames run out. Call it only after a load was requested: with nothing
    // loading, the condition already holds.
    bool LoadUntilDone() {
        return world->StepUntil([] { return !LevelController::IsLoading(); }, kMaxFrames, kFrame);
    }

    // Each line after the one before it.
    static void ExpectInOrder(const LogCapture& log, const std::vector<std::string>& lines) {
        // Starting at -1 makes the first search begin at entry 0. Each later search begins one
        // past the last match, so a text listed twice must also be logged twice, while unrelated
        // lines in between are allowed. A miss leaves the position where it was: after matches at
        // 0 and 3, a missing line fails alone and the next is still searched from 4.
        int at = -1;
        for (const std::string& line : lines) {
            const int next = log.IndexOf(line, at + 1);
            EXPECT_GT(next, at) << "out of order or missing: " << line;
            if (next > at) at = next;
        }
    }

    // The seams the load drives: each says in the log when it ran.
    void LogHooks() {
        // The returned callback keeps only the pointer to the text. That is enough here because
        // string literals live as long as the program, so it can run long after this method has
        // returned.
        const auto say = [](const char* what) { return [what] { engine::Log::Info(std::string("[Test]: ") + what); }; };
        floatingTexts.unload = say("floating texts unloaded");
        answeringTexts.Answer(floatingTexts);
        gamePageTold = LevelController::OnGameLevelLoaded.Connect(say("game page level loaded"));
        offlineIncome.show = say("offline income");
        answeringIncome.Answer(offlineIncome);
    }

    fs::path dir;
    Connection gamePageTold;
    port_test::FakeFloatingTexts floatingTexts;
    port_test::FakeOfflineIncome offlineIncome;
    // Declared after the two fakes, so destroyed before them: members are destroyed in reverse
    // order, and nothing is left answering with a fake that is gone.
    test_support::Answering<IPortFloatingTexts> answeringTexts;
    test_support::Answering<IOfflineIncome> answeringIncome;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<LevelDatabase> database;
    test_support::FixedNavDelivery navDelivery;  // rebuilds land on a fixed frame, whatever the machine
};

TEST_F(LevelLoadTest, FirstLoadRunsEveryStepInOrderAndReleasesWaitingAgents) {
    // Left from before the load: a worker in the workers' registry and a ship in the part
    // choices' registry. The load forgets both; having nothing to take down, it disables nobody.
    engine::GameObject* straggler = world->CreateGameObject("Worker");
    world->DontDestroyOnLoad(straggler);
    straggler->AddComponent<WorkerBehavior>();
    ShipBehavior* oldShip = world->CreateGameObject("Ship")->AddComponent<ShipBehavior>();
    ShipUpgradeManager::RegisterShip(oldShip, UpgradeType::Boat_L1_D1_N1);
    ASSERT_EQ(ActiveWorkers::Count(), 1);

    LogCapture log;
    LogHooks();
    LevelController* controller = MakeController();
    controller->Initialise();

    // Steps 1 to 4 run inside the start-up call, the rest over the next frames.
    EXPECT_TRUE(log.Contains("[Level]: Pages reset"));
    EXPECT_FALSE(log.Contains("[Level]: Progression initialised"));
    EXPECT_EQ(LevelController::Harbor(), nullptr);
    LoggingAgent* agent = world->CreateGameObject("Agent")->AddComponent<LoggingAgent>();

    // One frame takes the load past closing the navigation gate, so the agent has to wait. Its
    // line must then appear after the mesh is built, and exactly once.
    world->Step(kFrame);
    NavMeshInitialiser::InvokeOrSubscribe(agent);  // after the gate was closed for this load
    ASSERT_TRUE(LoadUntilDone());

    ExpectInOrder(log, {
                           "[Level]: Initialised",
                           "[Level]: Loading level 1",
                           "[Level]: Pages reset",
                           "[Level]: Progression initialised",
                           "[Level]: Resources loaded",
                           "[Level]: Workers registry initialised",
                           "[Level]: Navigation gate closed",
                           "[Level]: Ship part choices initialised",
                           "[Level]: Level number 1 saved",
                           "[Level]: Distance toggles initialised",
                           "[Level]: Loading scene LTWorld1",
                           "[Level]: Scene LTWorld1 loaded",
                           "[Level]: Level behaviour registered",
                           "[Level]: Port initialised",
                           "[Level]: Building navigation mesh",
                           "[Level]: Navigation mesh built",
                           "[Test]: agent released",
                           "[Level]: Agents released",
                           "[Level]: Skin boost applied",
                           "[Level]: Navigation components enabled",
                           "[Level]: Tutorials activated",
                           "[Test]: game page level loaded",
                           "[Level]: Game page told",
                           "[Level]: Purchase zones activated",
                           "[Level]: Boot screen released",
                           "[Level]: Next zone previewed",
                           "[Test]: offline income",
                           "[Level]: Offline income checked",
                           "[Level]: Level 1 loaded",
                       });
    EXPECT_EQ(log.Count("[Test]: agent released"), 1);
    // The first load has nothing to take down and no page to show.
    EXPECT_FALSE(log.ContainsSubstring("torn down"));
    EXPECT_TRUE(straggler->ActiveSelf()) << "no worker is disabled on the first load";
    EXPECT_EQ(ActiveWorkers::Count(), 0) << "the workers' registry starts empty";
    EXPECT_EQ(ShipUpgradeManager::GetShip(UpgradeType::Boat_L1_D1_N1), nullptr) << "the part choices start empty";
    EXPECT_FALSE(log.ContainsSubstring("Loading page"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    EXPECT_TRUE(LevelController::IsLevelLoaded());
    EXPECT_TRUE(GameLoadingController::IsReadyToHide());
    ASSERT_NE(LevelController::LoadedLevelBehaviour(), nullptr);
    EXPECT_EQ(LevelController::Harbor(), LevelController::LoadedLevelBehaviour()->Harbor());
    EXPECT_NE(LevelController::Surface(), nullptr);
    // Compared by address: the controller hands out the database's own entry, not a copy.
    EXPECT_EQ(LevelController::LoadedLevelData(), &database->levels[0]);
    EXPECT_EQ(LevelController::LevelNumber(), 1);
    EXPECT_TRUE(NavMeshInitialiser::IsNavMeshCalculated());
}

TEST_F(LevelLoadTest, SwitchCoversTearsDownUnloadsThenSavesTheNewNumberBeforeItsSceneLoads) {
    AddPages();
    LevelController* controller = MakeController();
    controller->Initialise();
    ASSERT_TRUE(LoadUntilDone());

    // Added only now, because the first load empties the workers' registry. It outlives the scene
    // change so that its active flag can still be read after the teardown.
    engine::GameObject* worker = world->CreateGameObject("Worker");
    world->DontDestroyOnLoad(worker);
    worker->AddComponent<WorkerBehavior>();
    ASSERT_EQ(ActiveWorkers::Count(), 1);

    // Starts after the first load, so the lines below can come only from the switch.
    LogCapture log;
    LogHooks();
    LevelController::LoadSecondWorld();
    ASSERT_TRUE(LoadUntilDone());

    // Two orders matter most: the loading page covers the screen before the old level is taken
    // down, and the number is saved after the old scene is gone but before the new one starts
    // loading.
    ExpectInOrder(log, {
                           "[Level]: Loading level 2",
                           "[Level]: Loading page shown",
                           "[Level]: Pages reset",
                           "[Test]: floating texts unloaded",
                           "[Level]: Level LTWorld1 torn down",
                           "[Level]: Unloading scene LTWorld1",
                           "[Level]: Scene LTWorld1 unloaded",
                           "[Level]: Progression initialised",
                           "[Level]: Level number 2 saved",
                           "[Level]: Loading scene LTWorld2",
                           "[Level]: Scene LTWorld2 loaded",
                           "[Level]: Level behaviour registered",
                           "[Level]: Navigation mesh built",
                           "[Level]: Loading page hidden",
                           "[Level]: Agents released",
                           "[Level]: Level 2 loaded",
                       });
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_FALSE(worker->ActiveSelf()) << "the teardown disables the workers";
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LTWorld1"), nullptr);
    ASSERT_NE(engine::SceneManager::GetSceneByName("LTWorld2"), nullptr);
    ASSERT_NE(LevelController::LoadedLevelBehaviour(), nullptr);
    EXPECT_EQ(LevelController::LoadedLevelBehaviour()->GetGameObject()->GetScene()->Name(), "LTWorld2");
    EXPECT_EQ(LevelController::LevelNumber(), 2);

    // The number reaches the file: a new run reads world 2.
    ASSERT_TRUE(SaveController::ForceSave());
    // Starting the save again makes the value come from the file written above and not from the
    // object still held in memory.
    test_support::StartTestSave();
    std::shared_ptr<GlobalLevelSave> saved = SaveController::GetSaveObject<GlobalLevelSave>("level");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->currentLevelNumber, 2);
}

// A request during a load is dropped, not queued: after the first load ends, level 1 is still
// current. Both ways in are tried, the controller's own method and the static shortcut, and the
// shortcut shows that asking again for the very level being loaded is ignored as well.
TEST_F(LevelLoadTest, RequestDuringALoadIsIgnoredAndALaterOneIsTaken) {
    LogCapture log;
    LevelController* controller = MakeController();
    controller->Initialise();
    world->Step(kFrame);
    controller->LoadLevel(2, false);
    LevelController::LoadFirstWorld();
    ASSERT_TRUE(LoadUntilDone());

    EXPECT_TRUE(log.Contains("[Level]: Level 2 requested while a level is loading; ignored"));
    EXPECT_TRUE(log.Contains("[Level]: Level 1 requested while a level is loading; ignored"));
    EXPECT_EQ(log.Count("[Level]: Loading level 1"), 1);
    EXPECT_FALSE(log.Contains("[Level]: Loading level 2"));
    EXPECT_EQ(LevelController::LevelNumber(), 1);

    controller->LoadLevel(2, false);
    ASSERT_TRUE(LoadUntilDone());
    EXPECT_TRUE(log.Contains("[Level]: Level 2 loaded"));
    EXPECT_EQ(LevelController::LevelNumber(), 2);
}

// Which world the first load picks from the save and the debug switch.
TEST_F(LevelLoadTest, FirstLoadPicksTheSavedOrDebugWorldAndFallsBackToWorldOne) {
    // For saved, 0 means that no number is written into the save. The field loaded is the world
    // that must end up current, and missing says whether the requested id is absent from the
    // database, which holds only 1 and 2.
    struct Case {
        const char* name;
        int saved;
        bool debug;
        int debugLevel;
        int loaded;
        bool missing;
    };
    const Case cases[] = {
        {"empty save", 0, false, 1, 1, false},
        {"saved world 2", 2, false, 1, 2, false},
        {"debug forces world 2", 1, true, 2, 2, false},
        {"saved id the database lacks", 7, false, 1, 1, true},
        {"debug id the database lacks", 1, true, 9, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        ResetStatics();
        world = std::make_unique<engine::World>();
        engine::GameObject* runner = world->CreateGameObject("Initialiser");
        runner->AddComponent<Tween>()->Init(64, 8, 8, false);
        test_support::StartTestSave();
        // Only the first case writes nothing; the others set their own number, so what an earlier
        // case saved cannot leak in.
        if (c.saved) SaveController::GetSaveObject<GlobalLevelSave>("level")->currentLevelNumber = c.saved;

        LogCapture log;
        LevelController* controller = MakeController();
        controller->isDebugMode = c.debug;
        controller->loadedLevelID = c.debugLevel;
        controller->Initialise();
        ASSERT_TRUE(LoadUntilDone());

        // Repeats the expected choice: the debug id wins over the save, the save over the default
        // of 1. With 7 saved and debug off, 7 is requested, reported missing, and world 1 is
        // loaded instead.
        const int requested = c.debug ? c.debugLevel : (c.saved ? c.saved : 1);
        EXPECT_EQ(log.Contains(fmt::format("[Level]: Level with {} id is missing!", requested)), c.missing);
        EXPECT_EQ(log.Contains("[Level]: Loading level 1 instead"), c.missing);
        EXPECT_TRUE(log.Contains(fmt::format("[Level]: Level {} loaded", c.loaded)));
        EXPECT_EQ(LevelController::LevelNumber(), c.loaded);
        EXPECT_TRUE(GameLoadingController::IsReadyToHide()) << "the boot screen must not stay up";
    }
}

// The selected skin's boost on a loaded level: one factor takes the value, the rest reset.
TEST_F(LevelLoadTest, SkinBoostSetsItsOwnFactorAndResetsTheOthers) {
    LevelController* controller = MakeController();
    PlayerBehavior* player = world->CreateGameObject("Player")->AddComponent<PlayerBehavior>();
    // With a base speed of 4, a boost of 1.3 must yield 5.2. The stack boost of 5 shows first that
    // a call before any level changes nothing, and later that a call on a loaded level resets it
    // to 0.
    player->SetMoveSpeed(4);
    player->SetStackBoost(5);
    controller->player = player;

    using B = LevelController::BoostType;
    controller->BoostsControll({B::WorkersSpeed, 2});
    EXPECT_EQ(LevelController::WorkersSpeedBoost(), 1.0f) << "no level yet: nothing changes";
    EXPECT_EQ(player->StackBoost(), 5.0f);

    controller->Initialise();
    ASSERT_TRUE(LoadUntilDone());
    struct Case {
        B type;
        float value, speed, workers, income, stack;
    };
    // The rows run on one controller, so each starts from what the last one left: the second must
    // bring the speed back from 5.2 to 4 while setting the workers' factor to 1.5. Neutral is 1
    // for the factors and 0 for the stack. The last row passes 5 with no type, and that value must
    // be ignored.
    const Case cases[] = {
        {B::SpeedBoost, 1.3f, 1.3f, 1, 1, 0},
        {B::WorkersSpeed, 1.5f, 1, 1.5f, 1, 0},
        {B::IncomeBoost, 2, 1, 1, 2, 0},
        {B::StackSizeBoost, 3, 1, 1, 1, 3},
        {B::None, 5, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        controller->BoostsControll({c.type, c.value});
        EXPECT_FLOAT_EQ(player->MaxSpeed(), 4 * c.speed);
        EXPECT_EQ(LevelController::WorkersSpeedBoost(), c.workers);
        EXPECT_EQ(MoneyStackBehaviour::BoostIncomeMultiplier(), c.income);
        EXPECT_EQ(player->StackBoost(), c.stack);
    }
}

TEST_F(LevelLoadTest, NavmeshUpdateCallsBackOnlyAfterTheRebuild) {
    LevelController* controller = MakeController();
    controller->Initialise();
    ASSERT_TRUE(LoadUntilDone());
    const int builds = engine::NavMesh::BuildCount();

    int calls = 0;
    LevelController::UpdateNavmesh([&calls] { ++calls; });
    LevelController::UpdateNavmesh();  // nothing waits for this one
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(world->StepUntil([&calls] { return calls > 0; }, kMaxFrames, kFrame));
    EXPECT_EQ(calls, 1);
    // Only more builds are required, not exactly two, so the test does not settle whether the two
    // requests share a rebuild.
    EXPECT_GT(engine::NavMesh::BuildCount(), builds);
    EXPECT_TRUE(NavMeshInitialiser::IsNavMeshCalculated()) << "rebuilds leave the gate alone";
    // Extra frames give a second callback time to show up if the request without one were to
    // trigger it.
    world->StepFrames(5, kFrame);
    EXPECT_EQ(calls, 1);
}

}  // namespace
