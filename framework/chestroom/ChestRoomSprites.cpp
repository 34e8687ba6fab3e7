#include "framework/chestroom/ChestRoomSprites.h"

#include <algorithm>
#include <array>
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
// Whether a point lies a pixel or more outside a disc's bounding square, so that the disc covers
// none of its pixel: the distance is at least that far off either axis.
bool Beyond(float x, float y, float cx, float cy, float r) {
    return std::max(std::fabs(x - cx), std::fabs(y - cy)) >= r + 1;
}

Color Over(Color top, float coverage, Color below) {
    const float a = top.a * engine::Mathf::Clamp01(coverage);
    const float out = a + below.a * (1 - a);
    if (out <= 0) return {0, 0, 0, 0};
    const auto mix = [&](float t, float b) { return (t * a + b * below.a * (1 - a)) / out; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), out};
}

float Edge(float distance) { return 0.5f - distance; }
// A disc's coverage of the pixel at a point.
float DiscEdge(float x, float y, float cx, float cy, float r) {
    return Beyond(x, y, cx, cy, r) ? 0.0f : Edge(Disc(x, y, cx, cy, r));
}

// Each pixel from a drawing at its centre: the colours laid back to front over a clear picture,
// each over the part of the pixel its shape covers (`cover` gives the layers' coverages). A
// pixel's colour depends on nothing but those coverages as Over clamps them, and most pixels lie
// wholly inside or outside every shape: those are composed once per set of covering layers.
template <size_t N, class Cover>
engine::UISprite Picture(std::string name, const std::array<Color, N>& colours, Cover cover) {
    static_assert(N <= 8, "one bit per layer in the whole-pixel table");
    using Pixel = std::array<std::uint8_t, 4>;
    const auto compose = [&](const std::array<float, N>& coverage) {
        Color c{0, 0, 0, 0};
        for (size_t i = 0; i < N; ++i) c = Over(colours[i], coverage[i], c);
        const float channels[] = {c.r, c.g, c.b, c.a};
        Pixel p;
        for (int k = 0; k < 4; ++k)
            p[k] = static_cast<std::uint8_t>(std::lround(engine::Mathf::Clamp01(channels[k]) * 255.0f));
        return p;
    };
    std::array<Pixel, size_t{1} << N> whole{};
    std::array<bool, size_t{1} << N> composed{};

    engine::UISprite sprite;
    sprite.name = std::move(name);
    sprite.width = sprite.height = kSide;
    sprite.rgba.assign(static_cast<size_t>(kSide) * kSide * 4, 0);
    for (int row = 0; row < kSide; ++row)
        for (int col = 0; col < kSide; ++col) {
            // Rows run top to bottom in the picture, y up in the drawing.
            std::array<float, N> coverage =
                cover(static_cast<float>(col) + 0.5f, static_cast<float>(kSide - row) - 0.5f);
            unsigned mask = 0;
            bool partial = false;
            for (size_t i = 0; i < N; ++i) {
                coverage[i] = engine::Mathf::Clamp01(coverage[i]);
                if (coverage[i] == 1.0f) mask |= 1u << i;
                else if (coverage[i] != 0.0f) partial = true;
            }
            Pixel p;
            if (partial) {
                p = compose(coverage);
            } else {
                if (!composed[mask]) {
                    whole[mask] = compose(coverage);
                    composed[mask] = true;
                }
                p = whole[mask];
            }
            std::copy(p.begin(), p.end(), &sprite.rgba[(static_cast<size_t>(row) * kSide + col) * 4]);
        }
    return sprite;
}

engine::UISprite Key(std::string name, Color metal) {
    const std::array<Color, 2> colours{Color{metal.r * 0.6f, metal.g * 0.6f, metal.b * 0.6f, metal.a}, metal};
    return Picture(std::move(name), colours, [](float x, float y) {
        // Beyond the ring's outer disc the ring counts as far: it covers nothing, nor wins the min.
        const float ring =
            Beyond(x, y, 34, 64, 24) ? float{kSide} : std::max(Disc(x, y, 34, 64, 24), -Disc(x, y, 34, 64, 11));
        const float shaft = Box(x, y, 52, 57, 116, 71);
        const float teeth = std::min(Box(x, y, 90, 40, 99, 57), Box(x, y, 106, 44, 116, 57));
        const float shape = std::min(ring, std::min(shaft, teeth));
        return std::array<float, 2>{Edge(shape), Edge(shape + 4)};
    });
}

engine::UISprite Chest() {
    const Color wood{0.55f, 0.32f, 0.14f, 1}, lid{0.68f, 0.4f, 0.18f, 1}, gold{1.0f, 0.8f, 0.22f, 1};
    const Color dark{0.3f, 0.17f, 0.07f, 1};
    return Picture("ChestClosed", std::array<Color, 6>{dark, wood, lid, gold, dark, gold}, [](float x, float y) {
        return std::array<float, 6>{
            Edge(Box(x, y, 8, 14, 120, 104) - 4), Edge(Box(x, y, 14, 20, 114, 66)), Edge(Box(x, y, 14, 72, 114, 98)),
            Edge(Box(x, y, 56, 14, 72, 104)),     DiscEdge(x, y, 64, 68, 9),        DiscEdge(x, y, 64, 68, 6)};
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
