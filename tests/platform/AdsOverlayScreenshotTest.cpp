#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitStandIn.h"
#include "services/ads/AdsManager.h"
#include "services/ads/DummyHandler.h"
#include "tests/support/HeadlessGame.h"

// What the desktop draws of the adverts over the port: the advertising kit's interstitial over
// the whole screen, and the simulated module's banner strip at the bottom edge, only while its
// module shows it. HF_ADS_SCREENSHOTS names a folder to keep the pictures in.
namespace {

namespace fs = std::filesystem;
using Brightwell::AdsManager;

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    ~Picture() { stbi_image_free(pixels); }
    // Rows from the top.
    const unsigned char* At(int x, int y) const { return pixels + (static_cast<size_t>(y) * width + x) * 4; }
    bool IsCream(int x, int y) const {
        const unsigned char* p = At(x, y);
        return p[0] > 215 && p[1] > 215 && p[2] > 200;
    }
};

class AdsOverlayScreenshotTest : public test_support::HeadlessGameTest {
protected:
    void Draw(const std::string& name, Picture& picture) {
        const fs::path file = root_ / name;
        ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
        picture.pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, nullptr, 4);
        ASSERT_NE(picture.pixels, nullptr);
        if (const char* keep = std::getenv("HF_ADS_SCREENSHOTS"))
            fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    }
    static kits::oriel::OrielKitStandIn& Kit() {
        auto* kit = dynamic_cast<kits::oriel::OrielKitStandIn*>(&kits::oriel::OrielKit::Advertising());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
};

TEST_F(AdsOverlayScreenshotTest, TheKitsInterstitialCoversThePort) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Picture port;
    ASSERT_NO_FATAL_FAILURE(Draw("port.png", port));
    // The port is no cream page: the picture below proves the cover, not the scene.
    EXPECT_FALSE(port.IsCream(port.width / 2, port.height / 4) && port.IsCream(port.width / 4, port.height * 3 / 4));

    AdsManager::UnpauseInterstitial(1);
    game_->RunHeadless(60 * 5, [] { return Kit().IsInterstitialShowing(); });
    ASSERT_TRUE(Kit().IsInterstitialShowing()) << "the due interstitial never came";
    Picture cover;
    ASSERT_NO_FATAL_FAILURE(Draw("interstitial.png", cover));
    for (const auto& [x, y] : {std::pair{cover.width / 2, cover.height / 4},
                               std::pair{cover.width / 5, cover.height - 5}, std::pair{cover.width - 5, 5}})
        EXPECT_TRUE(cover.IsCream(x, y)) << x << ", " << y;
}

TEST_F(AdsOverlayScreenshotTest, TheBannerStripShowsAtTheBottomOnlyWhileItsModuleShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Brightwell::DummyHandler* dummy = AdsManager::Dummy();
    ASSERT_NE(dummy, nullptr) << "the settings serve no advert kind with the simulated module";
    ASSERT_NE(dummy->Overlay(), nullptr) << "the simulated module has no overlay";
    EXPECT_TRUE(dummy->IsInitialized());
    // The facade's own banner request shows nothing in this edition.
    AdsManager::ShowBanner();
    Frames(2);
    EXPECT_FALSE(dummy->Overlay()->IsBannerShown());
    EXPECT_EQ(Kit().CallCount("ShowBanner"), 0);

    dummy->ShowBanner();
    Frames(2);
    ASSERT_TRUE(dummy->Overlay()->IsBannerShown());
    Picture banner;
    ASSERT_NO_FATAL_FAILURE(Draw("banner.png", banner));
    EXPECT_TRUE(banner.IsCream(10, banner.height - 5));
    EXPECT_TRUE(banner.IsCream(banner.width - 10, banner.height - 5));
    EXPECT_FALSE(banner.IsCream(10, 5) && banner.IsCream(banner.width / 2, banner.height / 2));

    // Hiding goes through the facade to the banner's module.
    AdsManager::HideBanner();
    EXPECT_FALSE(dummy->Overlay()->IsBannerShown());
}

}  // namespace
