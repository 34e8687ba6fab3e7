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
    // Won skins show their own portraits, locked ones one and the same locked picture.
    auto distance = [](const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    const unsigned char* sailor = picture(2);
    const unsigned char* merchant = picture(3);
    const unsigned char* foreman = picture(5);  // still locked
    const unsigned char* diver = picture(6);    // still locked
    EXPECT_GT(distance(sailor, foreman), 60) << "a won skin looks like a locked one";
    EXPECT_GT(distance(sailor, merchant) + distance(picture(1), sailor), 30) << "two portraits look alike";
    EXPECT_LT(distance(foreman, diver), 10) << "the locked tiles differ";
    stbi_image_free(pixels);
    if (const char* keep = std::getenv("HF_SKIN_STORE_SCREENSHOT"))
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
