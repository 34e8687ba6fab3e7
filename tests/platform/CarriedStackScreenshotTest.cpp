#include <gtest/gtest.h>

// The picture is read back as a file would be.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ShipPileComplex.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/ShipBehavior.h"
#include "tests/support/HeadlessGame.h"

// What the player carries is seen: the fish taken off the first dock's boat stand in a stack
// above the player in the game's own picture, in the fish's colour.
namespace {

using namespace Brightwell::HarborFalcon;
using engine::Vector3;

class CarriedStackScreenshotTest : public test_support::HeadlessGameTest {
protected:
    void TearDown() override {
        if (image_) stbi_image_free(image_);
        HeadlessGameTest::TearDown();
    }
    // The picture's pixel at a point in the camera's screen coordinates (origin bottom-left).
    const unsigned char* PixelAt(Vector3 screen) const {
        const int x = static_cast<int>(screen.x), y = height_ - 1 - static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
        return image_ + 4 * (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x));
    }
    unsigned char* image_ = nullptr;
    int width_ = 0, height_ = 0;
};

// The first kind of fish (#6FA8DC) lit or in shade: a light blue, far brighter in red than the
// harbour's water.
bool IsFishBlue(const unsigned char* p) {
    const int r = p[0], g = p[1], b = p[2];
    return r > 60 && g > r + 25 && b > g + 15;
}

TEST_F(CarriedStackScreenshotTest, TheCarriedFishAreDrawnAboveThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* dock = dynamic_cast<ContainersPierBehavior*>(LevelController::Harbor()->GetPier(0));
    ASSERT_NE(dock, nullptr);
    ShipBehavior* ship = nullptr;
    for (int i = 0; i < 60 * 20 && !(ship && ship->IsAvailable()); ++i) {
        engine::GameObject* g = dock->Ship();
        ship = g ? g->GetComponent<ShipBehavior>() : nullptr;
        Frames(1);
    }
    ASSERT_TRUE(ship && ship->PileComplex() && ship->PileComplex()->Extractor()) << "no boat moored";

    // Onto the deck, into the hold's pick-up zone, and standing there until the stack is tall.
    const Vector3 hold = ship->PileComplex()->Extractor()->GetTransform()->Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo({0, 0, -1.5f}));
    ASSERT_NO_FATAL_FAILURE(WalkTo({0, 0, 3}));
    ASSERT_NO_FATAL_FAILURE(WalkTo({std::min(hold.x, 2.0f), 0, hold.z}));
    SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage();
    ASSERT_NE(stack, nullptr);
    for (int i = 0; i < 60 * 10 && stack->Count() < 6; ++i) Frames(1);
    ASSERT_GE(stack->Count(), 6) << "the player picked up too few fish";
    Frames(60);  // the last ones land

    const std::filesystem::path file = root_ / "carried-stack.png";
    ASSERT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
    int channels = 0;
    image_ = stbi_load(file.string().c_str(), &width_, &height_, &channels, 4);
    ASSERT_NE(image_, nullptr);

    // Each carried fish's middle, seen from the game camera, shows the fish's colour; every one
    // of them stands above the player's feet on the picture.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 feet = camera->WorldToScreenPoint(PlayerBehavior::Position());
    int fish = 0, blue = 0;
    for (const auto& slot : stack->Slots()) {
        const ResourceBehavior* item = slot ? slot->Item() : nullptr;
        if (!item || item->Type() != ResourceType::Fish_1) continue;
        ++fish;
        const Vector3 at = camera->WorldToScreenPoint(item->GetTransform()->Position() + Vector3{0, 0.07f, 0});
        EXPECT_GT(at.y, feet.y) << "a carried fish is drawn below the player's feet";
        if (const unsigned char* p = PixelAt(at); p && IsFishBlue(p)) ++blue;
    }
    ASSERT_GE(fish, 6);
    // The lowest ones may stand behind the player's head.
    EXPECT_GE(blue, fish - 2) << blue << " of " << fish << " carried fish are seen in their colour (" << file << ")";
}

}  // namespace
