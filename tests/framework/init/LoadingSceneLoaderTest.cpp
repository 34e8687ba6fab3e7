/*
 * Exercises SceneLoader on its own, with an initialiser, canvas and tween runner built by hand
 * instead of by a boot scene. The fixture records what the loader reports: scene callbacks append
 * labels to a list, and the change callback stores the time and the fade panel's alpha at the
 * moment of the switch. Tests request a load, step the world in exact eighths of a second and
 * compare those records with the panel and the scenes present. Static state is reset before and
 * after each test, because a loader left registered would make the next one be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/init/AdsStartup.h"
#include "framework/init/Initialiser.h"
#include "framework/init/SceneLoader.h"
#include "framework/tween/Tween.h"

namespace {

namespace fs = std::filesystem;
using namespace Brightwell;

// An eighth of a second is exact in binary: the 0.5 s halves of a transition are four frames.
constexpr float kDt = 0.125f;

// An initialiser with its system canvas and tween runner (what the boot scene gives the
// loader), and a data folder of two small scenes.
class LoadingSceneLoaderTest : public ::testing::Test {
protected:
    LoadingSceneLoaderTest() {
        ResetStatics();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test name, emptied first, so files from another test or an earlier run
        // can't be found by a scene lookup.
        root_ = fs::path(HF_TEST_OUTPUT) / "LoadingSceneLoader" / info->name();
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes/Menu.json") << R"({"objects": [{"name": "MenuRoot"}]})";
        std::ofstream(root_ / "scenes/Shop.json") << R"({"objects": [{"name": "ShopRoot"}]})";
        engine::AssetDatabase::SetRoot(root_.string());

        // The batch stays open until systemCanvas is assigned, so the initialiser is not brought
        // up half wired.
        world.BeginBatch();
        object = world.CreateGameObject("Initialiser");
        systemCanvas = world.CreateGameObject("SystemCanvas", object->GetTransform());
        initialiser = object->AddComponent<Initialiser>();
        initialiser->systemCanvas = systemCanvas;
        world.EndBatch();
        initialiser->Initialise(false);  // no game scene to load here
        // The runner comes before the loader because the loader's fades are tweens and need
        // something to advance them.
        object->AddComponent<Tween>()->Init(32, 8, 8, false);
        loader = object->AddComponent<SceneLoader>();
        loader->InitModule(*initialiser, "");
        // The alpha has to be read inside the callback: by the time a test regains control, the
        // panel may already be fading out. A value of -1 means there was no panel.
        loader->SetOnSceneChanged([this] {
            changedAt.push_back(world.UnscaledTime());
            panelAlphaAtChange = loader->FadePanel() ? loader->FadePanel()->Alpha() : -1;
        });
    }
    ~LoadingSceneLoaderTest() override { ResetStatics(); }

    // With the advert hooks set to null, the request made by Initialise(false) in the constructor
    // has nothing to call.
    static void ResetStatics() {
        Tween::ResetState();
        Initialiser::ResetState();
        SceneLoader::ResetState();
        AdsStartup::Set(nullptr, nullptr);
    }

    // The label is copied into the callback but the fixture is held by pointer, so a callback must
    // not run after the fixture is gone.
    SceneLoader::SceneCallback Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    // Members are built in declaration order and destroyed in reverse, so the log capture covers
    // the whole life of the world.
    engine::LogCapture log;
    engine::World world;
    fs::path root_;
    engine::GameObject* object = nullptr;
    engine::GameObject* systemCanvas = nullptr;
    Initialiser* initialiser = nullptr;
    SceneLoader* loader = nullptr;
    // Unscaled seconds, one entry per switch, so the size also serves as the number of switches.
    std::vector<double> changedAt;
    float panelAlphaAtChange = -1;
    std::vector<std::string> calls;
};

TEST_F(LoadingSceneLoaderTest, SetUpMakesAHiddenClearPanelUnderTheSystemCanvasAndRefusesASecondLoader) {
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_EQ(SceneLoader::CurrentScene(), "Untitled") << "the active scene at set-up";

    engine::Image* panel = loader->FadePanel();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* panelObject = panel->GetGameObject();
    EXPECT_EQ(panelObject->Name(), "FadePanel");
    EXPECT_EQ(panelObject->GetTransform()->Parent(), systemCanvas->GetTransform());
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(panel->GetColor(), engine::Color(0, 0, 0, 0));
    EXPECT_FALSE(panel->RaycastTarget());
    auto* rect = panelObject->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Anchors from corner to corner with no extra size make the panel fill its parent whatever the
    // screen size.
    EXPECT_EQ(rect->AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rect->SizeDelta(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(panelObject->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));

    auto* second = object->AddComponent<SceneLoader>();
    // The refused loader is given a real first scene on purpose: had it gone on with its set-up, a
    // loading line for Menu would appear in the log.
    second->InitModule(*initialiser, "Menu");
    world.Step(kDt);
    EXPECT_EQ(log.Count("[SceneLoader]: Module already exists!"), 1);
    EXPECT_EQ(object->GetComponents<SceneLoader>().size(), 1u);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_FALSE(log.ContainsSubstring("[SceneLoader]: Loading scene: ")) << "the refused loader loads nothing";
}

TEST_F(LoadingSceneLoaderTest, ATransitionFadesInUnscaledSwitchesWhenOpaqueAndFadesOut) {
    world.SetTimeScale(0);  // the transition must not care
    // The mix of registrations tests three rules at once: callbacks for another scene stay silent,
    // the newest runs first, and those marked true are dropped after one run. Three are registered
    // and one is used up, leaving two.
    loader->OnSceneLeave("Untitled", Record("leave once"), true);
    loader->OnSceneLeave("Shop", Record("leave shop"), false);
    loader->OnSceneLeave("Untitled", Record("leave always"), false);
    loader->OnSceneOpened("Menu", Record("open once"), true);
    loader->OnSceneOpened("Menu", Record("open always"), false);
    // Lasts 30 s, so it is far from finished when the switch comes half a second in. Finding it
    // inactive then can only mean that it was removed.
    auto running = Tween::DoFloat(
        0, 1, 30, [](float) {}, true);

    loader->LoadScene("Menu", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"leave always", "leave once"})) << "newest first, this scene only";
    EXPECT_EQ(loader->SceneLeaveEvents().size(), 2u);
    EXPECT_EQ(SceneLoader::CurrentScene(), "Menu") << "at once";
    EXPECT_EQ(loader->PrevScene(), "Untitled");
    EXPECT_TRUE(log.Contains("[SceneLoader]: Loading scene: Menu"));
    engine::Image* panel = loader->FadePanel();
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(panel->RaycastTarget()) << "catches touches during the switch";
    EXPECT_FLOAT_EQ(panel->Alpha(), 0);

    calls.clear();
    // Two frames make 0.25 s, half of the 0.5 s fade, hence an alpha of 0.5. The other two bring
    // the switch at exactly 0.5 s.
    world.StepFrames(2, kDt);
    EXPECT_NEAR(panel->Alpha(), 0.5f, 1e-5);
    EXPECT_TRUE(changedAt.empty());
    ASSERT_TRUE(world.StepUntil([&] { return !changedAt.empty(); }, 10, kDt));
    EXPECT_DOUBLE_EQ(changedAt[0], 0.5);
    EXPECT_FLOAT_EQ(panelAlphaAtChange, 1) << "the switch happens behind an opaque panel";
    EXPECT_FALSE(running->isActive) << "running tweens are removed at the switch";

    ASSERT_TRUE(world.StepUntil([&] { return world.GetSceneByName("Menu") != nullptr; }, 5, kDt));
    EXPECT_EQ(world.GetSceneByName("Untitled"), nullptr) << "replaced";
    // Gives the opened callbacks a frame to run after the scene has appeared.
    world.Step(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"open always", "open once"}));
    EXPECT_EQ(loader->SceneOpenEvents().size(), 1u);

    ASSERT_TRUE(world.StepUntil([&] { return !panel->GetGameObject()->ActiveSelf(); }, 10, kDt));
    // 0.5 s back to clear; the runner gives a case started inside its pass a step that frame.
    EXPECT_GT(world.UnscaledTime(), 0.75);
    // The switch at 0.5 s plus a full 0.5 s fade gives 1.0 as the upper limit. If the fade gets
    // its first step in the frame of the switch, it ends one frame sooner, at 0.875.
    EXPECT_LE(world.UnscaledTime(), 1.0);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0);
    EXPECT_FALSE(panel->RaycastTarget());
    EXPECT_EQ(changedAt.size(), 1u);
}

TEST_F(LoadingSceneLoaderTest, WithoutTransitionTheSwitchIsImmediateAndUnknownScenesChangeNothing) {
    loader->OnSceneLeave("Untitled", Record("leave"), false);

    // No file of this name exists in the scenes folder. The refusal has to come before the leave
    // callbacks and the name change, or the loader would believe it had left a scene that is still
    // active.
    loader->LoadScene("Nowhere", false);
    EXPECT_TRUE(log.Contains("[SceneLoader]: Scene Nowhere can't be found!"));
    EXPECT_EQ(SceneLoader::CurrentScene(), "Untitled");
    EXPECT_TRUE(loader->PrevScene().empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(changedAt.empty());

    loader->LoadScene("Menu", false);
    EXPECT_EQ(changedAt.size(), 1u) << "called at once";
    EXPECT_EQ(calls, (std::vector<std::string>{"leave"}));
    EXPECT_FALSE(loader->FadePanel()->GetGameObject()->ActiveSelf());
    world.StepFrames(2, kDt);
    EXPECT_NE(world.GetSceneByName("Menu"), nullptr);

    // A reload leaves the current scene through the same events and loads it afresh.
    loader->OnSceneLeave("Menu", Record("leave menu"), true);
    loader->OnSceneOpened("Menu", Record("open menu"), false);
    // A reload counts as leaving Menu and entering it again, so the previous and the current scene
    // carry the same name.
    loader->ReloadScene(false);
    EXPECT_EQ(loader->PrevScene(), "Menu");
    EXPECT_EQ(SceneLoader::CurrentScene(), "Menu");
    world.StepFrames(3, kDt);
    // The list was not cleared, so it begins with the first load's entry. The opened callback was
    // registered after Menu first came up, so its single entry belongs to the reload.
    EXPECT_EQ(calls, (std::vector<std::string>{"leave", "leave menu", "open menu"}));
    // One for the load of Menu and one for the reload; the refused load added none.
    EXPECT_EQ(changedAt.size(), 2u);
}

}  // namespace
