#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/save/SaveController.h"
#include "game/hud/tasks/TasksController.h"
#include "game/hud/tasks/TasksGameUI.h"
#include "game/hud/tasks/TasksPanelUI.h"
#include "tests/support/HeadlessGame.h"

// The tasks panel of a started batch, opened from the game screen's widget: its cream panel
// fills the middle of the screen.
namespace {

namespace fs = std::filesystem;
using namespace Brightwell::HarborFalcon::Tasks;

class TasksPanelScreenshotTest : public test_support::HeadlessGameTest {};

TEST_F(TasksPanelScreenshotTest, ThePanelIsDrawnOverThePort) {
    Start();
    Frames(120);  // the loading screen's fade is over
    TasksController::Init();
    Frames(30);
    Tap(TasksController::Instance()->taskGameUI->infoButton.Get());
    Frames(60 * 3);
    ASSERT_TRUE(TasksController::Instance()->tasksPanel->IsPageDisplayed());
    const fs::path file = root_ / "tasks-panel.png";
    ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The panel's cream beside the time left, above the first row.
    const int row = height / 2 - static_cast<int>(0.25f * static_cast<float>(height));
    const unsigned char* cream = pixels + (static_cast<size_t>(row) * width + width / 2 - width / 3) * 4;
    EXPECT_GT(cream[0], 200);
    EXPECT_GT(cream[1], 190);
    EXPECT_GT(cream[2], 160);
    stbi_image_free(pixels);
    if (const char* keep = std::getenv("HF_TASKS_PANEL_SCREENSHOT"))
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
