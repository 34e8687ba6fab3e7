#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "framework/loading/GameLoadingController.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "tests/support/HeadlessGame.h"

// The game started from nothing, headless, on the authored data: boot scene, loading screen, the
// game scene, the first world's level, and what the save keeps of it.
namespace {

namespace fs = std::filesystem;
using Brightwell::GameLoadingController;
using Brightwell::HarborFalcon::LevelController;

using LevelBootTest = test_support::HeadlessGameTest;

// Each line must come after the one before it.
void ExpectInOrder(const engine::LogCapture& log, const std::vector<std::string>& lines) {
    int at = -1;
    for (const std::string& line : lines) {
        const int next = log.IndexOf(line, at + 1);
        EXPECT_GT(next, at) << "missing or out of order: " << line;
        if (next > at) at = next;
    }
}

TEST_F(LevelBootTest, AFirstStartLoadsTheFirstWorldBehindTheLoadingScreen) {
    engine::LogCapture log;
    // Headless frames of 1/60 s: the loading screen stays at least 2 s, the level then reports ready.
    Start(5);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Game"), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByName("World1"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Boot"), nullptr);

    ExpectInOrder(log, {
                           "[Initialiser]: Creating module: Tween",
                           "[Level]: Initialised",
                           "[Level]: Loading level 1",
                           "[Level]: Pages reset",
                           "[Level]: Progression initialised",
                           "[Level]: Resources loaded",
                           "[Level]: Navigation gate closed",
                           "[Level]: Level number 1 saved",
                           "[Level]: Loading scene World1",
                           "[Level]: Scene World1 loaded",
                           "[Level]: Level behaviour registered",
                           "[Level]: Port initialised",
                           "[Level]: Building navigation mesh",
                           "[Level]: Navigation mesh built",
                           "[Level]: Agents released",
                           "[Level]: Purchase zones activated",
                           "[Level]: Boot screen released",
                           "[Level]: Level 1 loaded",
                       });
    // No errors but the ones of stations and tutorials the game does not have yet: the market's
    // and the food place's zones wait for their stations, the first dock's tutorial for itself.
    std::string errors;
    for (const auto& e : log.Entries()) {
        if (e.level != engine::LogLevel::Error) continue;
        const bool notBuiltYet = e.text == "[Tutorial]: Tutorial with type FirstDock is missing!" ||
                                 e.text.rfind("[Progression]: Purchase zone with type Market", 0) == 0 ||
                                 e.text.rfind("[Progression]: Purchase zone with type FoodPlace", 0) == 0;
        if (!notBuiltYet) errors += e.text + "\n";
    }
    EXPECT_EQ(errors, "");

    // The port holds its three docks; the loading screen fades out and is gone.
    ASSERT_NE(LevelController::Harbor(), nullptr);
    EXPECT_NE(LevelController::Harbor()->GetPier(0), nullptr);
    EXPECT_NE(LevelController::Harbor()->GetPier(2), nullptr);
    const std::int64_t fading =
        game_->RunHeadless(60 * 20, [] { return GameLoadingController::LoadingController() == nullptr; });
    EXPECT_EQ(GameLoadingController::LoadingController(), nullptr);
    EXPECT_LE(fading, 60 * 4) << "the screen fades out over 1.2 s once its minimum time is up";

    // The second world, then a restart: the save brings the player back to it.
    LevelController::LoadSecondWorld();
    game_->RunHeadless(60 * 30, [] { return LevelController::LevelNumber() == 2 && !LevelController::IsLoading(); });
    ASSERT_NE(engine::SceneManager::GetSceneByName("World2"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("World1"), nullptr);

    engine::LogCapture second;
    Start(5);  // a restart
    EXPECT_EQ(LevelController::LevelNumber(), 2);
    EXPECT_TRUE(second.Contains("[Level]: Loading level 2"));
    EXPECT_NE(engine::SceneManager::GetSceneByName("World2"), nullptr);
}

}  // namespace
