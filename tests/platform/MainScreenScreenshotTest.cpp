#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIRewardWindow.h"
#include "game/progression/ExperienceController.h"
#include "tests/support/FirstDockHold.h"
#include "tests/support/HeadlessGame.h"

// The game screen as the game draws it: a player past level 3 carrying fish off the first
// boat while the seagull crosses, then the seagull's reward window over the port.
// tools/screenshots keeps both pictures for the README.
namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

constexpr int kSecond = 60;

class MainScreenScreenshotTest : public test_support::HeadlessGameTest {
protected:
    // Level 4 with offers allowed, fish on the stack, the seagull halfway across.
    void PlayToTheSeagull() {
        ASSERT_NO_FATAL_FAILURE(Start());
        SaveController::DevAllowRV();
        ExperienceController::SetLevelDev(4);  // the picture's level, without its panels
        Frames(1);
        ASSERT_TRUE(Until(test_support::FirstDockShipHasFish, kSecond * 60));
        for (const engine::Vector3& at : test_support::FirstDockWayToTheHold()) ASSERT_NO_FATAL_FAILURE(WalkTo(at));
        ASSERT_TRUE(Until([] { return PlayerBehavior::Storage()->Count() > 4; }, kSecond * 5));
        ASSERT_NO_FATAL_FAILURE(WalkTo({0, 0, 3}));
        ASSERT_TRUE(Until([] { return UIGame::Instance()->IsSeagullFlying(); }, kSecond * 50));
        Frames(kSecond * 5 / 2);
    }
    struct Picture {
        int width = 0, height = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
        // The colour at a point in the engine's screen pixels (origin bottom-left).
        const unsigned char* At(engine::Vector2 p) const {
            const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
            return pixels.get() + (static_cast<size_t>(y) * width + x) * 4;
        }
    };
    Picture Shoot(const std::string& name, const char* keepVariable) {
        const fs::path file = root_ / (name + ".png");
        Picture p;
        EXPECT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
        int channels = 0;
        p.pixels.reset(stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4));
        EXPECT_NE(p.pixels, nullptr);
        if (const char* keep = std::getenv(keepVariable))
            fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
        return p;
    }
    static engine::Vector2 Centre(const engine::Component* c) {
        const engine::Rect r = c->GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(MainScreenScreenshotTest, TheButtonsAndTheSeagullAreDrawnOverThePort) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheSeagull());
    UIGame& screen = *UIGame::Instance();
    const Picture p = Shoot("main-screen", "HF_MAIN_SCREEN_SCREENSHOT");
    ASSERT_NE(p.pixels, nullptr);
    // Each button in its own colour where it stands; the seagull's white body.
    const unsigned char* drop = p.At(Centre(screen.dropButton->GetTransform()) + engine::Vector2{0, 30});
    EXPECT_GT(drop[0], 150);
    EXPECT_LT(drop[2], 110);
    const unsigned char* collect = p.At(Centre(screen.shouQianButton.Get()) + engine::Vector2{30, -30});
    EXPECT_GT(collect[1], 130);
    EXPECT_LT(collect[0], 120);
    // Its body behind the wing, above the coin.
    const unsigned char* gull = p.At(Centre(screen.seagullDefaultImage.Get()) + engine::Vector2{30, -10});
    EXPECT_GT(gull[0], 220);
    EXPECT_GT(gull[1], 220);
    EXPECT_GT(gull[2], 220);
}

TEST_F(MainScreenScreenshotTest, TheRewardWindowIsDrawnOverThePort) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheSeagull());
    Tap(UIGame::Instance()->seagullButtonRectTrasnform->GetComponent<engine::Button>());
    Frames(kSecond);
    UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
    ASSERT_TRUE(window && window->IsPageDisplayed());
    const Picture p = Shoot("reward-window", "HF_REWARD_WINDOW_SCREENSHOT");
    ASSERT_NE(p.pixels, nullptr);
    // The panel's cream under the title; the port dimmed above the panel.
    const engine::Rect panel = window->panelRectTransform->ScreenRect();
    const unsigned char* cream = p.At({panel.x + 30, panel.y + panel.height - 30});
    EXPECT_GT(cream[0], 200);
    EXPECT_GT(cream[1], 190);
    EXPECT_GT(cream[2], 160);
    const unsigned char* dim = p.At({panel.x + panel.width / 2, panel.y + panel.height + 40});
    EXPECT_LT(dim[0] + dim[1] + dim[2], 200);
}

}  // namespace
