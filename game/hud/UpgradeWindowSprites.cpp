/*
 * Paints the upgrade windows' sprites in code and puts them in the sprite library. Draw runs a
 * shader function over each pixel; the shapes are signed distances, negative inside, which Cover
 * turns into soft-edged alpha. Button, Icon and PremiumContainer supply the shaders, and the
 * registering function calls them only when a sprite is absent.
 */
#include "game/hud/UpgradeWindowSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/SpriteLibrary.h"

namespace Brightwell::HarborFalcon {

namespace {

// Draw reads the members by index starting at r, so their order must stay the byte order of a
// pixel.
struct Rgba {
    float r, g, b, a;
};

// Each pixel from a shader given the pixel's centre in 0..1 (y down).
engine::UISprite Draw(std::string name, int size, float border, const std::function<Rgba(float, float)>& shade) {
    engine::UISprite s;
    s.name = std::move(name);
    s.width = s.height = size;
    s.border = {border, border, border, border};
    // Four bytes per pixel: a 64-pixel square takes 16384.
    s.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba c = shade((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
            std::uint8_t* p = &s.rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Adding 0.5 rounds to the nearest byte: 0.45 gives 115.25, stored as 115. The clamp
            // matters because a shader may go above 1, as the container's lid does.
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<std::uint8_t>(engine::Mathf::Clamp01((&c.r)[i]) * 255.0f + 0.5f);
        }
    return s;
}

// Signed distance to a rounded box centred at (cx, cy), half-size (hx, hy), corner radius r.
float RoundBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // Measured from the box shrunk by r, which is what rounds the corners. At the centre of the
    // button body qx is -0.23 and qy is -0.2, so the result is -0.2 - 0.25 = -0.45, the distance
    // to the nearest edge.
    const float qx = std::abs(x - cx) - hx + r;
    const float qy = std::abs(y - cy) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // The clamp holds the nearest point between the two ends, which gives strokes round caps. The
    // ends must differ, or this divides by zero.
    const float t = engine::Mathf::Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - dx * t, py - dy * t);
}

// Multiplying by the size turns the distance into pixels. The edge itself gets 0.5, half a pixel
// inside gets 1 and half a pixel outside gets 0, so edges blend over one pixel.
float Cover(float distance, int size) { return engine::Mathf::Clamp01(0.5f - distance * static_cast<float>(size)); }

// A button: a rounded body lighter at the top with a darker lip below.
engine::UISprite Button(std::string name, Rgba top, Rgba bottom) {
    constexpr int kSize = 64;
    // The border of 20 pixels clears the rounded corners, which end at (0.02 + 0.25) * 64, about
    // 17.3 pixels.
    return Draw(std::move(name), kSize, 20.0f, [=](float x, float y) {
        const float body = RoundBox(x, y, 0.5f, 0.47f, 0.48f, 0.45f, 0.25f);
        const float lip = RoundBox(x, y, 0.5f, 0.53f, 0.48f, 0.45f, 0.25f);
        const float t = engine::Mathf::Clamp01(y);
        // The darker lip shows only where the body does not cover it. In the middle column the
        // body ends at y 0.92 and the lip at 0.98, so y 0.95 takes the lip's colour.
        if (body <= 0.0f || lip > 0.0f) {
            const float a = Cover(body, kSize);
            return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                        a};
        }
        return Rgba{bottom.r * 0.7f, bottom.g * 0.7f, bottom.b * 0.7f, Cover(lip, kSize)};
    });
}

// An icon: white strokes over a round badge of the given colour.
engine::UISprite Icon(std::string name, Rgba badge, const std::function<float(float, float)>& strokes) {
    constexpr int kSize = 96;
    return Draw(std::move(name), kSize, 0.0f, [=](float x, float y) {
        const float disc = std::hypot(x - 0.5f, y - 0.5f) - 0.47f;
        const float ink = Cover(strokes(x, y), kSize);
        const float a = Cover(disc, kSize);
        return Rgba{badge.r + (1.0f - badge.r) * ink, badge.g + (1.0f - badge.g) * ink,
                    badge.b + (1.0f - badge.b) * ink, a};
    });
}

// Two arrowheads pointing right. The minimum of the distances joins the strokes, and subtracting
// 0.045 gives them a total width of 0.09.
float Chevrons(float x, float y) {
    float d = 1e9f;
    for (float off : {-0.12f, 0.1f}) {
        d = std::min(d, Segment(x, y, 0.36f + off, 0.3f, 0.56f + off, 0.5f));
        d = std::min(d, Segment(x, y, 0.56f + off, 0.5f, 0.36f + off, 0.7f));
    }
    return d - 0.045f;
}

// Three stacked boxes, 0.16 apart and 0.13 high, leaving gaps of 0.03.
float Boxes(float x, float y) {
    float d = 1e9f;
    for (float cy : {0.36f, 0.52f, 0.68f}) d = std::min(d, RoundBox(x, y, 0.5f, cy, 0.18f, 0.065f, 0.02f));
    return d;
}

float Rod(float x, float y) {
    float d = Segment(x, y, 0.3f, 0.75f, 0.66f, 0.25f) - 0.035f;
    d = std::min(d, Segment(x, y, 0.66f, 0.25f, 0.68f, 0.58f) - 0.015f);
    // The absolute value turns a disc into a ring of radius 0.05. Only the part below y 0.6 is
    // kept, which opens the ring at the top into a hook.
    const float hook = std::abs(std::hypot(x - 0.63f, y - 0.62f) - 0.05f) - 0.02f;
    return std::min(d, y > 0.6f ? hook : 1e9f);
}

// A shipping container in gold with ribs and a lighter lid, on a clear ground.
engine::UISprite PremiumContainer() {
    constexpr int kSize = 128;
    return Draw("PremiumContainerPreview", kSize, 0.0f, [](float x, float y) {
        const float box = RoundBox(x, y, 0.5f, 0.55f, 0.42f, 0.25f, 0.03f);
        // Darkens a narrow band in the middle of each tenth of the width. The box spans 0.08 to
        // 0.92, so the bands at 0.15 to 0.85 are visible, eight in all.
        const float ribs = std::abs(std::fmod(x * 10.0f, 1.0f) - 0.5f) < 0.12f ? 0.82f : 1.0f;
        const float lid = y < 0.36f ? 1.15f : 1.0f;
        return Rgba{0.96f * ribs * lid, 0.72f * ribs * lid, 0.18f * ribs, Cover(box, kSize)};
    });
}

// Must list exactly the names registered below: a listed name that is never registered would cause
// a redraw on every call.
const char* const kSpriteNames[] = {"UpgradeButtonActive", "UpgradeButtonDisabled", "UpgradeIconSpeed",
                                    "UpgradeIconCapacity", "UpgradeIconRod",        "PremiumContainerPreview"};

}  // namespace

// One absent name is enough to draw and register all six again.
void RegisterUpgradeWindowSprites() {
    // Both upgrade windows ask for these; the drawing is the same every time, so once is enough.
    const bool drawn = std::all_of(std::begin(kSpriteNames), std::end(kSpriteNames),
                                   [](const char* name) { return engine::SpriteLibrary::Has(name); });
    if (drawn) return;
    engine::SpriteLibrary::Register(Button("UpgradeButtonActive", {0.45f, 0.85f, 0.35f, 1}, {0.22f, 0.62f, 0.2f, 1}));
    engine::SpriteLibrary::Register(Button("UpgradeButtonDisabled", {0.72f, 0.72f, 0.72f, 1},
                                           {0.52f, 0.52f, 0.52f, 1}));
    engine::SpriteLibrary::Register(Icon("UpgradeIconSpeed", {0.2f, 0.55f, 0.9f, 1}, Chevrons));
    engine::SpriteLibrary::Register(Icon("UpgradeIconCapacity", {0.9f, 0.55f, 0.15f, 1}, Boxes));
    engine::SpriteLibrary::Register(Icon("UpgradeIconRod", {0.2f, 0.7f, 0.6f, 1}, Rod));
    engine::SpriteLibrary::Register(PremiumContainer());
}

}  // namespace Brightwell::HarborFalcon
