#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "framework/chestroom/ChestRoomController.h"
#include "tests/support/HeadlessGame.h"

// The chest room as the developer key opens it over the port, two chests opened: its cream
// panel, not the port, fills the middle of the screen.
namespace {

namespace fs = std::filesystem;
using Brightwell::ChestRoomController;

class ChestRoomScreenshotTest : public test_support::HeadlessGameTest {
protected:
    void Configure(app::AppOptions& o) override { o.developerKeys = true; }  // the room's desk key
};

TEST_F(ChestRoomScreenshotTest, TheRoomIsDrawnOverThePort) {
    Start();
    Frames(120);  // the loading screen's fade is over
    engine::Input::InjectKey(engine::KeyCode::K, true);
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::K, false);
    Frames(1);
    ASSERT_TRUE(ChestRoomController::IsChestRoomOpened());
    for (int chest : {0, 4})
        Tap(ChestRoomController::ChestsBehavioursArray()[static_cast<size_t>(chest)]->buttonRef.Get());
    Frames(30);
    const fs::path file = root_ / "chest-room.png";
    ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The panel's cream between the keys and the first row of chests.
    const int row = height / 2 - static_cast<int>(0.08f * static_cast<float>(height));
    const unsigned char* cream = pixels + (static_cast<size_t>(row) * width + width / 2 + width / 8) * 4;
    EXPECT_GT(cream[0], 200);
    EXPECT_GT(cream[1], 190);
    EXPECT_GT(cream[2], 160);
    stbi_image_free(pixels);
    if (const char* keep = std::getenv("HF_CHEST_ROOM_SCREENSHOT"))
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
