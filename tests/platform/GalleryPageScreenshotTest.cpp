#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIGallery.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIIAPShop.h"
#include "tests/support/HeadlessGame.h"

// The gallery over the shop page as the game draws it, opened with the shop's gallery button,
// with one random item and one video item won: won items show their portraits, the random
// ones still locked show the one locked picture. tools/screenshots keeps the picture for the
// README.
namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using OrielGames::Internal::MetaSystems::AssetUnlockMode;

class GalleryPageScreenshotTest : public test_support::HeadlessGameTest {};

TEST_F(GalleryPageScreenshotTest, WonItemsShowTheirPortraitsAndLockedOnesTheLockedPicture) {
    Start();
    Tap(UIGame::Instance()->iapButtonRectTransform->GetComponent<engine::Button>());
    Frames(30);
    auto* shop = UIController::GetPage<IAPShop::UIIAPShop>();
    ASSERT_NE(shop, nullptr);
    Tap(shop->galleryButton.Get());
    UIGallery* gallery = UIGallery::Instance();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(gallery->IsOpened());
    GalleryUnlockableAsset* won = nullptr;
    GalleryUnlockableAsset* lockedA = nullptr;
    GalleryUnlockableAsset* lockedB = nullptr;
    for (GalleryUnlockableAsset* item : gallery->CurrentCategory()->Items()) {
        if (item->unlockMode != AssetUnlockMode::Random || item->Rarity() != gallery->CurrentRarity()) continue;
        if (!won) won = item;
        else if (!lockedA) lockedA = item;
        else if (!lockedB) lockedB = item;
    }
    ASSERT_TRUE(won && lockedA && lockedB);
    won->Unlock();
    Frames(30);
    const fs::path file = root_ / "gallery.png";
    ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
    engine::UISystem::UpdateLayout(World());
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The middle of an item's picture (its portrait, or the locked picture), in the file's rows.
    auto picture = [&](const GalleryUnlockableAsset* item) {
        UIGalleryButton* button = gallery->ButtonOf(item);
        engine::RectTransform* shown = button->Unlocked()
                                           ? button->assetImage->GetComponent<engine::RectTransform>()
                                           : button->lockedAssetSprite->GetComponent<engine::RectTransform>();
        const engine::Rect r = shown->ScreenRect();
        const int x = static_cast<int>(r.x + r.width / 2);
        const int y = height - 1 - static_cast<int>(r.y + r.height * 0.35f);
        return pixels + (static_cast<size_t>(y) * width + x) * 4;
    };
    auto distance = [](const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    EXPECT_GT(distance(picture(won), picture(lockedA)), 60) << "a won item looks like a locked one";
    EXPECT_LT(distance(picture(lockedA), picture(lockedB)), 10) << "two locked items differ";
    stbi_image_free(pixels);
    if (const char* keep = std::getenv("HF_GALLERY_SCREENSHOT"))
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
