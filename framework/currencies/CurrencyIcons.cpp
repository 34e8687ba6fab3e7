#include "framework/currencies/CurrencyIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/SpriteLibrary.h"

namespace Brightwell {

namespace {

constexpr int kSize = 128;

struct Rgb {
    float r, g, b;
};

// Anti-aliased over one pixel from a signed distance (negative inside).
float Coverage(float distance) { return engine::Mathf::Clamp01(0.5f - distance); }

// Each pixel: the shape's outline coverage and its colour at that point.
template <class Shade>
engine::UISprite Draw(std::string name, Shade shade) {
    engine::UISprite s;
    s.name = std::move(name);
    s.width = s.height = kSize;
    s.rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float alpha = 0;
            const Rgb c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, alpha);
            std::uint8_t* p = &s.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = static_cast<std::uint8_t>(engine::Mathf::Clamp01(c.r) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(engine::Mathf::Clamp01(c.g) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(engine::Mathf::Clamp01(c.b) * 255.0f + 0.5f);
            p[3] = static_cast<std::uint8_t>(engine::Mathf::Clamp01(alpha) * 255.0f + 0.5f);
        }
    return s;
}

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

engine::UISprite Coin() {
    return Draw("Coin", [](float x, float y, float& alpha) {
        const float half = kSize * 0.5f;
        const float d = std::hypot(x - half, y - half);
        alpha = Coverage(d - (half - 2.0f));
        const Rgb rim{0.78f, 0.52f, 0.08f}, face{1.0f, 0.8f, 0.2f}, shine{1.0f, 0.93f, 0.6f};
        // A darker rim, a raised face, and a light spot towards the top left.
        Rgb c = Mix(rim, face, Coverage(d - (half - 14.0f)));
        const float spot = std::hypot(x - half * 0.72f, y - half * 0.68f);
        return Mix(c, shine, 0.6f * Coverage(spot - half * 0.22f));
    });
}

engine::UISprite Gem() {
    return Draw("Gem", [](float x, float y, float& alpha) {
        const float half = kSize * 0.5f;
        const float dx = std::fabs(x - half) / (half - 2.0f), dy = std::fabs(y - half) / (half - 2.0f);
        // A diamond: |x| + |y| <= 1, measured in pixels along the edge's normal.
        const float d = (dx + dy - 1.0f) * (half - 2.0f) * 0.7071f;
        alpha = Coverage(d);
        const Rgb deep{0.1f, 0.55f, 0.8f}, light{0.55f, 0.95f, 1.0f};
        // The upper half catches the light.
        return y < half ? Mix(light, deep, dy * 0.5f) : Mix(deep, light, (1.0f - dy) * 0.3f);
    });
}

}  // namespace

void RegisterCurrencyIcons() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::SpriteLibrary::Register(Coin());
    engine::SpriteLibrary::Register(Gem());
}

}  // namespace Brightwell
