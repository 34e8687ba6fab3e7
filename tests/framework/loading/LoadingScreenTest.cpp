#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/loading/GameLoadingController.h"
#include "kits/oriel/OrielKit.h"
#include "services/remote/RemoteConfigStatus.h"

namespace {

namespace fs = std::filesystem;
using Brightwell::GameLoadingController;

// A quarter second is exact in binary, so frame times land exactly on the 2 s and 10 s marks.
constexpr float kDt = 0.25f;
constexpr double kNever = std::numeric_limits<double>::infinity();

// Remote configuration that reports itself initialised from a given real time on.
class TimedRemoteConfig final : public kits::oriel::IRemoteConfig {
public:
    double readyAt = 0;
    bool IsRemoteConfigInitialized() const override { return engine::Time::UnscaledTime() >= readyAt; }
    kits::Signal<>& RemoteConfigInitialized() override { return initialized_; }
    std::int32_t GetInt(std::string_view, std::int32_t defaultValue) override { return defaultValue; }

private:
    kits::Signal<> initialized_;
};

// Stands in for the level service: reports the first level ready from its Update once the real
// time reaches readyAt, so the loading routine sees it in the same frame.
class LevelReadyProbe final : public engine::Component {
public:
    double readyAt = 0;
    void Update() override {
        if (engine::Time::UnscaledTime() >= readyAt) GameLoadingController::MarkAsReadyToHide();
    }
};

// When each stage of the loading screen was first seen, in real seconds (-1: not seen).
struct Timeline {
    double config = -1;    // the remote-configuration wait ended
    double caption = -1;   // the caption was emptied
    double callback = -1;  // the start-up callback ran
    double fade = -1;      // the fade-out began
    double gone = -1;      // the loading screen was destroyed
};

class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest() {
        GameLoadingController::ResetState();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(HF_TEST_OUTPUT) / "LoadingScreen" / info->name();
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes/Game.json") << R"({"objects": [{"name": "GameRoot"}]})";
        engine::AssetDatabase::SetRoot(root_.string());
        remote_ = std::make_shared<TimedRemoteConfig>();
        kits::oriel::OrielKit::Install(nullptr, nullptr, remote_);
        Brightwell::HarborFalcon::RemoteConfigStatus::Install();
    }
    ~LoadingScreenTest() override {
        kits::oriel::OrielKit::Uninstall();
        GameLoadingController::ResetState();
    }

    // A loading screen with a caption and a background, as the boot scene authors it.
    GameLoadingController* MakeScreen() {
        engine::GameObject* screen = world->CreateGameObject("LoadingScreen");
        auto* controller = screen->AddComponent<GameLoadingController>();
        background = world->CreateGameObject("Background", screen->GetTransform())->AddComponent<engine::Image>();
        background->SetColor({0.1f, 0.3f, 0.5f, 1});
        caption = world->CreateGameObject("Caption", screen->GetTransform())->AddComponent<engine::Text>();
        caption->SetText("Loading...");
        caption->SetColor({1, 1, 1, 1});
        controller->loadingText = caption;
        controller->backgroundImage = background;
        return controller;
    }

    void StartLoading(double configReadyAt, double levelReadyAt) {
        remote_->readyAt = configReadyAt;
        engine::GameObject* level = world->CreateGameObject("Level");
        world->DontDestroyOnLoad(level);
        level->AddComponent<LevelReadyProbe>()->readyAt = levelReadyAt;
        MakeScreen();
        GameLoadingController::LoadGameScene([this] {
            ++callbacks;
            timeline.callback = engine::Time::UnscaledTime();
        });
        Sample();
    }

    void Sample() {
        const double now = world->UnscaledTime();
        if (timeline.config < 0 && log.Contains("[Loading]: AB Testing initialised")) timeline.config = now;
        GameLoadingController* controller = GameLoadingController::LoadingController();
        if (timeline.caption < 0 && controller && caption->GetText().empty()) timeline.caption = now;
        if (timeline.fade < 0 && controller && controller->isDisabling) timeline.fade = now;
        if (timeline.gone < 0 && !controller) timeline.gone = now;
    }

    void Run(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            world->Step(dt);
            Sample();
        }
    }

    // A fresh world for each case of a table (the old one goes first: one is current).
    void NewWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
    }

    engine::LogCapture log;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::shared_ptr<TimedRemoteConfig> remote_;
    fs::path root_;
    engine::Image* background = nullptr;
    engine::Text* caption = nullptr;
    Timeline timeline;
    int callbacks = 0;
};

TEST_F(LoadingScreenTest, StagesFollowTheConfigurationTheMinimumTimeAndTheLevel) {
    struct Case {
        const char* name;
        double configReadyAt, levelReadyAt;
        double config, caption;  // expected; the rest follows one frame apart, then the fade
    };
    const Case cases[] = {
        // Everything ready at once: the screen still stays 2 s from the start of the load.
        {"all ready at once", 0, 0, 0, 2.0},
        // Configuration that never comes: loading goes on after 10 s.
        {"configuration never ready", kNever, 0, 10.0, 12.0},
        // Configuration between frames is seen at the next frame; the 2 s run from there.
        {"configuration at 4.1 s", 4.1, 0, 4.25, 6.25},
        // A level ready after the minimum holds the screen until then.
        {"level ready late", 3.0, 7.5, 3.0, 7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLoadingController::ResetState();
        log.Clear();
        timeline = {};
        callbacks = 0;
        NewWorld();
        StartLoading(c.configReadyAt, c.levelReadyAt);
        Run(80);

        EXPECT_DOUBLE_EQ(timeline.config, c.config);
        EXPECT_DOUBLE_EQ(timeline.caption, c.caption);
        EXPECT_DOUBLE_EQ(timeline.callback, c.caption + kDt) << "one frame after the caption";
        EXPECT_DOUBLE_EQ(timeline.fade, c.caption + 2 * kDt) << "one frame after the callback";
        // Five frames of 0.25 s pass 1.2 s: the fade's updates start the frame after it began.
        EXPECT_DOUBLE_EQ(timeline.gone, timeline.fade + 5 * kDt);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(log.Count("[Loading]: AB Testing initialised"), 1);
        ASSERT_NE(GameLoadingController::LoadingOperation(), nullptr);
        EXPECT_TRUE(GameLoadingController::LoadingOperation()->IsDone());
        EXPECT_NE(world->GetSceneByName("Game"), nullptr);
        EXPECT_FALSE(GameLoadingController::HasSceneLoadedEvent()) << "cleared after its run";
    }
}

TEST_F(LoadingScreenTest, TheGameSceneIsAskedForOnlyOnceTheConfigurationWaitEnds) {
    StartLoading(kNever, 0);
    Run(39);  // 9.75 s
    EXPECT_EQ(GameLoadingController::LoadingOperation(), nullptr);
    EXPECT_EQ(world->GetSceneByName("Game"), nullptr);
    Run(1);
    ASSERT_NE(GameLoadingController::LoadingOperation(), nullptr);
    Run(2);
    EXPECT_NE(world->GetSceneByName("Game"), nullptr);
    EXPECT_NE(GameLoadingController::LoadingController(), nullptr) << "survives the scene change";
    EXPECT_FALSE(caption->GetText().empty()) << "the 2 s minimum is still running";
}

TEST_F(LoadingScreenTest, TheFadeTakesScaledTimeWhileTheWaitsTakeRealTime) {
    world->SetTimeScale(0);
    StartLoading(0, 0);
    Run(20);
    EXPECT_DOUBLE_EQ(timeline.callback, 2.25) << "the waits ignore the time scale";
    EXPECT_DOUBLE_EQ(timeline.fade, 2.5);
    GameLoadingController* controller = GameLoadingController::LoadingController();
    ASSERT_NE(controller, nullptr) << "the fade is frozen";
    EXPECT_FLOAT_EQ(controller->disableState, 0);
    EXPECT_FLOAT_EQ(background->Alpha(), 1);

    // 1/64 s frames: the 1.2 s fade is 76.8 frames, so it ends in the 77th.
    world->SetTimeScale(1);
    constexpr float kSmall = 1.0f / 64.0f;
    Run(38, kSmall);
    EXPECT_NEAR(background->Alpha(), 1 - 38 / 76.8f, 1e-4);
    EXPECT_NEAR(caption->Alpha(), background->Alpha(), 1e-6);
    EXPECT_FLOAT_EQ(background->GetColor().r, 0.1f) << "the colour is kept";
    Run(38, kSmall);
    ASSERT_NE(GameLoadingController::LoadingController(), nullptr);
    EXPECT_NEAR(background->Alpha(), 1 - 76 / 76.8f, 1e-4);
    Run(1, kSmall);
    EXPECT_EQ(GameLoadingController::LoadingController(), nullptr);
}

TEST_F(LoadingScreenTest, ALevelThatNeverReportsKeepsTheScreenUp) {
    StartLoading(0, kNever);
    Run(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(caption->GetText(), "Loading...");
    ASSERT_NE(GameLoadingController::LoadingController(), nullptr);
    EXPECT_FALSE(GameLoadingController::LoadingController()->isDisabling);

    GameLoadingController::MarkAsReadyToHide();
    Run(3);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
