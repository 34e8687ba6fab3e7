#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An interface picture: RGBA pixels, top row first, with a nine-slice border in pixels.
struct UISprite {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Vector4 border;  // left, bottom, right, top
    uint64_t version = 1;
    // White with only alpha varying (the built-in shapes): drawn from the glyph atlas, so
    // panels and texts share one draw.
    bool alphaOnly = false;
};

// The pictures interface images name. The repository holds no image files, so the built-in
// ones are drawn here (White, Circle, Ring, RoundedRect with a 16-pixel border); the game may
// register more, or install a painter that draws authored pictures the first time they are
// asked for. Unknown names draw as plain colour, with one warning per name.
class SpriteLibrary {
public:
    // Asked once per unknown name before it counts as unknown; registers the picture and
    // returns true when it has one by that name.
    using Painter = bool (*)(std::string_view name);
    static void SetPainter(Painter painter);

    // -1 when unknown (warned once per name). The empty name is no sprite, without a warning.
    static int Find(std::string_view name);
    // Whether a sprite of that name is registered; asks no painter and warns of nothing.
    static bool Has(std::string_view name);
    static const UISprite* Get(int id);
    // Same name again replaces the pixels (the version grows); the id stays. -1 when the
    // pixels do not match the size.
    static int Register(UISprite sprite);
    static int Count();
};

}  // namespace engine
