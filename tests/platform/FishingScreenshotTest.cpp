#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "framework/camera/TutorialCamera.h"
#include "game/fishing/FishBehavior.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingFloatBehavior.h"
#include "game/fishing/FishingRequest.h"
#include "game/fishing/FishingZoneBehavior.h"
#include "game/fishing/UIFishing.h"
#include "tests/support/FishingThumb.h"
#include "tests/support/HeadlessGame.h"

// A fishing trip as the game draws it: the float steered over a requested fish whose catch
// bar fills, the fishing page with the request's rows and the hooks; then the page after the
// first fish is landed. tools/screenshots keeps both pictures for the README.
namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using namespace Brightwell::HarborFalcon::Fishing;

constexpr int kSecond = 60;

class FishingScreenshotTest : public test_support::HeadlessGameTest {
protected:
    static FishingController& Spot() { return *FishingController::Instance(); }
    static FishingFloatBehavior* Float() { return Spot().FishingArea()->FishingFloat(); }

    void Shoot(const std::string& name, const char* keepVariable) {
        const fs::path file = root_ / (name + ".png");
        ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
        int w = 0, h = 0, channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(file.string().c_str(), &w, &h, &channels, 4),
                                                               stbi_image_free);
        ASSERT_NE(pixels, nullptr);
        EXPECT_GT(w, 0);
        if (const char* keep = std::getenv(keepVariable))
            fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
    }
};

TEST_F(FishingScreenshotTest, TheTripAndItsPageAreDrawnOverTheWater) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(GainLevel(3));
    ASSERT_TRUE(Until([] { return Spot().IsActive(); }, kSecond * 10));
    ASSERT_TRUE(Until([] { return !TutorialCamera::IsActive(); }, kSecond * 15));
    ASSERT_NO_FATAL_FAILURE(WalkTo(Spot().FishingZone()->GetTransform()->Position()));
    ASSERT_TRUE(Until([] { return Spot().IsFishing() && Float()->IsActive(); }, kSecond * 4));
    FishBehavior* target = nullptr;
    for (FishBehavior* fish : Spot().SwimmingFish())
        if (Contains(Spot().RequirementsLeft(), fish->Type())) target = fish;
    ASSERT_NE(target, nullptr);
    // The thumb steers the float over the fish until its bar is half full.
    const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
    engine::Input::InjectPointerDown(thumb);
    Frames(1);
    for (int f = 0; f < kSecond * 20 && target->Fill() < 0.5f; ++f) {
        engine::Input::InjectPointerMove(test_support::FloatThumb(thumb, Float()->GetTransform()->Position(),
                                                                  target->GetTransform()->Position()));
        Frames(1);
    }
    ASSERT_GE(target->Fill(), 0.5f) << "the float never stayed over the fish";
    EXPECT_TRUE(target->IsBarShown());
    ASSERT_NO_FATAL_FAILURE(Shoot("fishing-trip", "HF_FISHING_TRIP_SCREENSHOT"));

    // Held there until it is landed: its row counts it and the hooks drop by one.
    const int hooks = Spot().HooksAmount();
    for (int f = 0; f < kSecond * 10 && Spot().HooksAmount() == hooks; ++f) Frames(1);
    engine::Input::InjectPointerUp(thumb);
    Frames(kSecond * 3 / 2);
    ASSERT_EQ(Spot().HooksAmount(), hooks - 1);
    ASSERT_NO_FATAL_FAILURE(Shoot("fishing-page", "HF_FISHING_PAGE_SCREENSHOT"));
}

}  // namespace
