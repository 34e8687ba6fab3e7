#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/store/StoreController.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIStore.h"
#include "tests/support/HeadlessGame.h"

// The skin store page as the game draws it over the port, with two skins won by levelling up:
// an unlocked tile shows its skin's colour, a locked one only its shadow. tools/screenshots
// keeps the picture for the README.
namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

class SkinStorePageScreenshotTest : public test_support::HeadlessGameTest {};

TEST_F(SkinStorePageScreenshotTest, TheTilesShowTheirSkinsOverThePort) {
    Start();
    StoreController::UnlockProduct(3);  // the merchant
    StoreController::UnlockProduct(2);  // the sailor, worn
    UIController::ShowPage<UIStore>();
    Frames(60);
    const fs::path file = root_ / "skin-store.png";
    ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
    auto* page = UIController::GetPage<UIStore>();
    ASSERT_NE(page, nullptr);
    engine::UISystem::UpdateLayout(World());
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The middle of a tile's picture, in the file's rows (top first).
    auto picture = [&](std::int32_t id) {
        const engine::Rect r = page->TileOf(id)->productImage->GetComponent<engine::RectTransform>()->ScreenRect();
        const int x = static_cast<int>(r.x + r.width / 2);
        const int y = height - 1 - static_cast<int>(r.y + r.height / 2);
        return pixels + (static_cast<size_t>(y) * width + x) * 4;
    };
    const unsigned char* sailor = picture(2);  // blue
    EXPECT_GT(sailor[2], 180);
    EXPECT_LT(sailor[0], 100);
    const unsigned char* locked = picture(5);  // the foreman, still locked: dark
    EXPECT_LT(locked[0] + locked[1] + locked[2], 200);
    stbi_image_free(pixels);
    if (const char* keep = std::getenv("HF_SKIN_STORE_SCREENSHOT"))
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
