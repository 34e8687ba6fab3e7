#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/CoffeePointBehavior.h"
#include "game/hud/TreasureChestBehaviour.h"
#include "game/hud/UIRewardWindow.h"
#include "game/hud/UITreasureWindow.h"
#include "game/port/BridgeBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/NextLevelZone.h"
#include "tests/support/HeadlessGame.h"

// The chest's window over the port once the video is watched, and the coffee point's countdown
// over the dock while its effect runs. Set HF_TREASURE_SCREENSHOTS to a folder to keep them.
namespace {

namespace fs = std::filesystem;
using Brightwell::UIController;
using Brightwell::HarborFalcon::CoffeePointBehavior;
using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::TreasureChestBehaviour;

constexpr int kSecond = 60;

class TreasureAndCoffeeScreenshotTest : public test_support::HeadlessGameTest {
protected:
    // Draws the frame and returns the pixel at (x, y) as fractions of the screen.
    std::array<int, 3> Shoot(const std::string& name, float x, float y) {
        const fs::path file = root_ / name;
        EXPECT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
        if (!pixels) return {0, 0, 0};
        const int px = static_cast<int>(x * static_cast<float>(width));
        const int py = static_cast<int>(y * static_cast<float>(height));
        const unsigned char* p = pixels + (static_cast<size_t>(py) * width + px) * 4;
        std::array<int, 3> rgb{p[0], p[1], p[2]};
        stbi_image_free(pixels);
        if (const char* keep = std::getenv("HF_TREASURE_SCREENSHOTS"))
            fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return rgb;
    }
};

TEST_F(TreasureAndCoffeeScreenshotTest, TheOpenedChestShowsItsRewardOnTheCreamPanel) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(120);  // the loading screen's fade is over
    auto* chest = World().FindObjectOfType<TreasureChestBehaviour>();
    ASSERT_NE(chest, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkTo(chest->GetTransform()->Position() + engine::Vector3{0, 0, 1.0f}));
    UITreasureWindow* window = UIController::GetPage<UITreasureWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Until([&] { return window->IsPageDisplayed(); }, kSecond));
    Frames(kSecond / 2);
    Shoot("treasure-offer.png", 0.5f, 0.5f);
    Tap(window->videoButton.Get());
    ASSERT_TRUE(Until([&] { return window->closeButtonBig->GetGameObject()->ActiveInHierarchy(); }, kSecond * 5));
    Frames(kSecond / 2);
    // The panel's cream beside the reward, left of the middle.
    const std::array<int, 3> cream = Shoot("treasure-reward.png", 0.2f, 0.35f);
    EXPECT_GT(cream[0], 200);
    EXPECT_GT(cream[1], 190);
    EXPECT_GT(cream[2], 160);
}

TEST_F(TreasureAndCoffeeScreenshotTest, TheCoffeeCountdownIsDrawnOverTheDock) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(kSecond * (static_cast<int>(LevelController::RV_MIN_GAME_TIME) + 5));
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* point = World().FindObjectOfType<CoffeePointBehavior>(true);
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(Until([&] { return point->IsActive(); }, kSecond * 60));
    Frames(kSecond / 2);
    Shoot("coffee-point.png", 0.5f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(WalkTo(point->GetTransform()->Position()));
    UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
    ASSERT_TRUE(Until([&] { return window->IsPageDisplayed(); }, kSecond));
    Frames(kSecond / 2);
    Tap(window->rewardButton.Get());
    ASSERT_TRUE(Until([&] { return point->IsEffectActive(); }, kSecond * 3));
    Frames(kSecond * 3);
    Shoot("coffee-countdown.png", 0.5f, 0.5f);
    EXPECT_NE(point->timerText->GetText(), "30s") << "the countdown never ran";
}

TEST_F(TreasureAndCoffeeScreenshotTest, TheOpenedTravelPointShowsItsGangwayAndNextLevelRing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(GainLevel(9));
    ASSERT_NO_FATAL_FAILURE(Start());  // the travel point stands from the next start
    ASSERT_TRUE(GainLevel(10));
    engine::GameObject* point = LevelController::Harbor()->nextWorldTravelPoint->GetGameObject();
    auto* gangway = point->GetComponentInChildren<Brightwell::HarborFalcon::BridgeBehavior>(true);
    auto* ring = point->GetComponentInChildren<Brightwell::HarborFalcon::NextLevelZone>(true);
    ASSERT_TRUE(gangway && ring);
    ASSERT_TRUE(Until([&] { return gangway->GetGameObject()->ActiveSelf(); }, kSecond * 20));
    // The far end of the port is closed off until its docks open: the picture is taken from
    // beside the ferry, where the player is put.
    auto* agent = Brightwell::HarborFalcon::PlayerBehavior::Instance()->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    agent->Warp(ring->GetTransform()->Position() + engine::Vector3{-2.5f, 0, -2.5f});
    Frames(kSecond * 2);
    Shoot("travel-point.png", 0.5f, 0.5f);
    EXPECT_TRUE(ring->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
