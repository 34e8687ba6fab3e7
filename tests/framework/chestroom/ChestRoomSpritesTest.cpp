/*
 * Checks the three drawn chest room pictures by reading single pixels back out of the sprite
 * library. The first test looks up sprites by name and compares chosen pixels with exact channel
 * values, covering clear ground, solid shapes and the blended edges between them. The second
 * checks the size, buffer length and version of the pictures, and that registering again adds
 * nothing. Both go through one lookup helper that registers the sprites first, so neither test
 * depends on the other having run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/SpriteLibrary.h"
#include "framework/chestroom/ChestRoomSprites.h"

namespace Brightwell {
namespace {

using Rgba = std::array<int, 4>;

// Pixels lie row after row, four channel values each. In a picture 128 wide, column 33 of row 64
// starts at (64 * 128 + 33) * 4 = 32900.
Rgba PixelOf(const engine::UISprite& sprite, int col, int row) {
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(sprite.width) + static_cast<size_t>(col)) * 4;
    return {sprite.rgba[at], sprite.rgba[at + 1], sprite.rgba[at + 2], sprite.rgba[at + 3]};
}

// Registers on each call, which is harmless only while repeated registration stays a no-op, as the
// second test demands.
const engine::UISprite& Sprite(const char* name) {
    RegisterChestRoomSprites();
    const int id = engine::SpriteLibrary::Find(name);
    EXPECT_GE(id, 0) << name;
    const engine::UISprite* sprite = engine::SpriteLibrary::Get(id);
    EXPECT_NE(sprite, nullptr) << name;
    return *sprite;
}

TEST(ChestRoomSpritesTest, PixelsInsideOutsideAndOnTheEdgesOfTheShapes) {
    struct Case {
        const char* sprite;
        int col, row;
        Rgba rgba;
        const char* what;
    };
    // Whole pixels and the partly covered ones along the curves, where the layers blend.
    const Case cases[] = {
        {"ChestKey", 0, 0, {0, 0, 0, 0}, "a corner is clear"},
        {"ChestKey", 33, 64, {0, 0, 0, 0}, "the ring's hole is clear"},
        {"ChestKey", 33, 46, {255, 204, 51, 255}, "the ring is metal"},
        {"ChestKey", 79, 63, {255, 204, 51, 255}, "so is the shaft"},
        {"ChestKey", 93, 79, {153, 122, 31, 255}, "a tooth's dark rim"},
        {"ChestKey", 33, 39, {0, 0, 0, 0}, "just outside the ring"},
        {"ChestKey", 25, 51, {216, 173, 43, 255}, "the metal's edge over the rim"},
        {"ChestKey", 30, 53, {153, 122, 31, 145}, "the rim fading out"},
        {"ChestKeySpent", 79, 63, {124, 124, 131, 214}, "the spent key is grey and faint"},
        {"ChestKeySpent", 30, 53, {84, 84, 89, 87}, "and so is its rim"},
        {"ChestClosed", 0, 0, {0, 0, 0, 0}, "a corner is clear"},
        {"ChestClosed", 63, 59, {255, 204, 56, 255}, "the lock's centre is gold"},
        {"ChestClosed", 71, 59, {77, 43, 18, 255}, "the lock's dark ring"},
        {"ChestClosed", 61, 51, {141, 101, 32, 255}, "the lock ring's edge over the band"},
        {"ChestClosed", 63, 54, {251, 200, 55, 255}, "the lock's gold edge"},
        {"ChestClosed", 29, 87, {140, 82, 36, 255}, "the box's wood"},
        {"ChestClosed", 29, 42, {173, 102, 46, 255}, "the lid"},
        {"ChestClosed", 63, 97, {255, 204, 56, 255}, "the gold band"},
        {"ChestClosed", 9, 77, {77, 43, 18, 255}, "the dark outline"},
    };
    // The comparison is exact, with no tolerance, so a small change in shape or blending shows up
    // first in the edge pixels.
    for (const Case& c : cases)
        EXPECT_EQ(PixelOf(Sprite(c.sprite), c.col, c.row), c.rgba)
            << c.sprite << " " << c.col << "," << c.row << ": " << c.what;
}

TEST(ChestRoomSpritesTest, PicturesAreWholeAndRegisteredOnce) {
    RegisterChestRoomSprites();
    const int count = engine::SpriteLibrary::Count();
    RegisterChestRoomSprites();
    // Compared with the count after the first call rather than a fixed number, because the library
    // may hold sprites from elsewhere.
    EXPECT_EQ(engine::SpriteLibrary::Count(), count);
    for (const char* name : {"ChestClosed", "ChestKey", "ChestKeySpent"}) {
        const engine::UISprite& sprite = Sprite(name);
        EXPECT_EQ(sprite.width, 128) << name;
        EXPECT_EQ(sprite.height, 128) << name;
        // An assertion, not an expectation: a buffer of another length ends the test here.
        ASSERT_EQ(sprite.rgba.size(), size_t{128} * 128 * 4) << name;
        EXPECT_EQ(sprite.version, 1u) << name << " is drawn once";
    }
}

}  // namespace
}  // namespace Brightwell
