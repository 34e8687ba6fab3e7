#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/ui/UIController.h"
#include "game/hud/SettingsPanelUI.h"
#include "game/hud/UIGame.h"
#include "tests/support/HeadlessGame.h"

// The settings page as the game draws it over the port: its panel, not the world, fills the
// middle of the screen. tools/screenshots keeps the picture for the README.
namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

class SettingsPageScreenshotTest : public test_support::HeadlessGameTest {};

TEST_F(SettingsPageScreenshotTest, ThePanelIsDrawnOverThePort) {
    Start();
    Tap(UIGame::Instance()->settingsButton.Get());
    Frames(60);
    const fs::path file = root_ / "settings.png";
    ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The panel's cream at the centre of the screen.
    const unsigned char* centre = pixels + (static_cast<size_t>(height / 2) * width + width / 2) * 4;
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[1], 190);
    EXPECT_GT(centre[2], 160);
    stbi_image_free(pixels);
    if (const char* keep = std::getenv("HF_SETTINGS_SCREENSHOT"))
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
