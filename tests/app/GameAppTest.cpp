/*
 * Drives app::GameApp without a window, from boot through frames to quit, and checks it through
 * its return values, its summary line and its log. Each test builds its own app from the fixture's
 * options, which keep its data under a test folder. Only the first two tests call Boot; the others
 * run frames on a world with no scene loaded from the assets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

class FocusCounter : public engine::Component {
public:
    int lost = 0;
    // Adding the negated flag counts losses only: false adds 1, true adds 0.
    void OnApplicationFocus(bool focused) override { lost += !focused; }
};

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = test_support::FreshTestFolder("GameApp"); }
    void TearDown() override { engine::DataFolder::Reset(); }

    app::AppOptions Options(std::string assets = HF_SOURCE_DATA) const {
        app::AppOptions o;
        o.headless = true;
        o.seed = 7;
        o.dataDir = (root_ / "data").string();
        o.assetsDir = std::move(assets);
        return o;
    }

    fs::path root_;
};

TEST_F(GameAppTest, BootsTheAuthoredDataAndRunsHeadless) {
    app::GameApp game(Options());
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(game.Seed(), 7u);
    EXPECT_TRUE(fs::is_directory(root_ / "data"));
    EXPECT_EQ(game.RunHeadless(10), 10);
    const std::string summary = game.Summary("headless");
    // rfind with position 0 matches only at the start, so the object count after the prefix stays
    // free. Ten frames at 60 per second are 0.1667 s, printed as 0.17.
    EXPECT_EQ(summary.rfind("headless: frames=10 simulated=0.17s objects=", 0), 0u) << summary;
    EXPECT_EQ(summary.find("scenes=none"), std::string::npos) << summary;
    EXPECT_NE(summary.find(" seed=7"), std::string::npos) << summary;
}

TEST_F(GameAppTest, MissingBootSceneFailsTheBoot) {
    engine::LogCapture log;
    fs::create_directories(root_ / "assets");
    app::GameApp game(Options((root_ / "assets").string()));
    EXPECT_FALSE(game.Boot());
    EXPECT_TRUE(log.ContainsSubstring("Boot: the scene 'Boot' could not be loaded from")) << log.Entries().size();
}

TEST_F(GameAppTest, StopRequestEndsTheRunBeforeTheNextFrame) {
    app::GameApp game(Options());
    int asked = 0;
    // The predicate is asked before each frame: calls one to three return false, the fourth sees 4
    // > 3 and stops the run with three frames done.
    EXPECT_EQ(game.RunHeadless(100, [&] { return ++asked > 3; }), 3);
    EXPECT_EQ(game.World().FrameCount(), 3);
    // Without Boot the summary shows seed 0, although the options ask for 7. The state is matched
    // only by its shape, 16 hex digits.
    EXPECT_THAT(game.Summary("headless"),
                ::testing::MatchesRegex(
                    "headless: frames=3 simulated=0.05s objects=0 scenes=Untitled seed=0 state=[0-9a-f]{16}"));
}

TEST_F(GameAppTest, QuitLosesFocusOnce) {
    app::GameApp game(Options());
    auto* counter = game.World().CreateGameObject("probe")->AddComponent<FocusCounter>();
    game.RunHeadless(1);
    game.Quit();
    game.Quit();
    EXPECT_EQ(counter->lost, 1);
    EXPECT_FALSE(game.World().HasFocus());
}

}  // namespace
