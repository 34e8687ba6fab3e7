#include "framework/chestroom/ChestRoomSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/SpriteLibrary.h"

namespace Brightwell {

namespace {

constexpr int kSide = 128;
using engine::Color;

// Signed distance to an axis-aligned box (negative inside).
float Box(float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
    return std::max(dx, dy);
}
float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Each pixel from the drawing at its centre; the drawings lay their shapes back to front.
template <class Paint>
engine::UISprite Picture(std::string name, Paint paint) {
    engine::UISprite sprite;
    sprite.name = std::move(name);
    sprite.width = sprite.height = kSide;
    sprite.rgba.assign(static_cast<size_t>(kSide) * kSide * 4, 0);
    for (int row = 0; row < kSide; ++row)
        for (int col = 0; col < kSide; ++col) {
            // Rows run top to bottom in the picture, y up in the drawing.
            const Color c = paint(static_cast<float>(col) + 0.5f, static_cast<float>(kSide - row) - 0.5f);
            std::uint8_t* out = &sprite.rgba[(static_cast<size_t>(row) * kSide + col) * 4];
            const float channels[] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>(std::lround(engine::Mathf::Clamp01(channels[k]) * 255.0f));
        }
    return sprite;
}

Color Over(Color top, float coverage, Color below) {
    const float a = top.a * engine::Mathf::Clamp01(coverage);
    const float out = a + below.a * (1 - a);
    if (out <= 0) return {0, 0, 0, 0};
    const auto mix = [&](float t, float b) { return (t * a + b * below.a * (1 - a)) / out; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), out};
}

float Edge(float distance) { return 0.5f - distance; }

engine::UISprite Key(std::string name, Color metal) {
    return Picture(std::move(name), [metal](float x, float y) {
        const float ring = std::max(Disc(x, y, 34, 64, 24), -Disc(x, y, 34, 64, 11));
        const float shaft = Box(x, y, 52, 57, 116, 71);
        const float teeth = std::min(Box(x, y, 90, 40, 99, 57), Box(x, y, 106, 44, 116, 57));
        const float shape = std::min(ring, std::min(shaft, teeth));
        Color c{0, 0, 0, 0};
        c = Over({metal.r * 0.6f, metal.g * 0.6f, metal.b * 0.6f, metal.a}, Edge(shape), c);
        return Over(metal, Edge(shape + 4), c);
    });
}

engine::UISprite Chest() {
    return Picture("ChestClosed", [](float x, float y) {
        const Color wood{0.55f, 0.32f, 0.14f, 1}, lid{0.68f, 0.4f, 0.18f, 1}, gold{1.0f, 0.8f, 0.22f, 1};
        const Color dark{0.3f, 0.17f, 0.07f, 1};
        Color c{0, 0, 0, 0};
        c = Over(dark, Edge(Box(x, y, 8, 14, 120, 104) - 4), c);
        c = Over(wood, Edge(Box(x, y, 14, 20, 114, 66)), c);
        c = Over(lid, Edge(Box(x, y, 14, 72, 114, 98)), c);
        c = Over(gold, Edge(Box(x, y, 56, 14, 72, 104)), c);
        c = Over(dark, Edge(Disc(x, y, 64, 68, 9)), c);
        return Over(gold, Edge(Disc(x, y, 64, 68, 6)), c);
    });
}

}  // namespace

void RegisterChestRoomSprites() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::SpriteLibrary::Register(Chest());
    engine::SpriteLibrary::Register(Key("ChestKey", {1.0f, 0.8f, 0.2f, 1}));
    engine::SpriteLibrary::Register(Key("ChestKeySpent", {0.55f, 0.55f, 0.58f, 0.6f}));
}

}  // namespace Brightwell
