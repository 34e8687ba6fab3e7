/*
 * Holds one program-wide list of RGBA sprites, found by name and addressed by index. Entries are
 * appended or replaced in place and never removed, so an id keeps naming the same sprite. Public
 * calls reach the list through Ready(), which first generates the built-in shapes. A lookup that
 * misses asks an optional painter to supply the sprite, then warns and returns -1.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Library {
    std::vector<UISprite> sprites;
    std::set<std::string, std::less<>> warned;
    std::set<std::string, std::less<>> painted;  // names the painter was asked for
    SpriteLibrary::Painter painter = nullptr;
    bool builtins = false;
};

Library& L() {
    // Built on the first call, so it does not depend on the initialisation order of other statics.
    static Library lib;
    return lib;
}

// True when every pixel is pure white and neither side exceeds 256, so that alpha carries all the
// information. A transparent pixel with black colour is enough to make it false.
bool AlphaOnly(const UISprite& s) {
    for (size_t i = 0; i + 3 < s.rgba.size(); i += 4)
        if (s.rgba[i] != 255 || s.rgba[i + 1] != 255 || s.rgba[i + 2] != 255) return false;
    return s.width <= 256 && s.height <= 256;
}

// Coverage of a shape given by its signed distance (negative inside), anti-aliased over a pixel.
uint8_t Coverage(float distance) { return static_cast<uint8_t>(Mathf::Clamp01(0.5f - distance) * 255.0f + 0.5f); }

// Samples the distance at pixel centres, hence the added 0.5, and writes white pixels whose alpha
// is the coverage.
UISprite Shape(std::string name, int size, float (*sdf)(float x, float y, float size), Vector4 border) {
    UISprite s;
    s.name = std::move(name);
    s.width = s.height = size;
    s.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &s.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = Coverage(sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(size)));
        }
    s.border = border;
    s.alphaOnly = AlphaOnly(s);
    return s;
}

void AddBuiltins(Library& lib) {
    lib.builtins = true;
    // A constant distance of -1 is inside everywhere, giving full alpha. Being added first, the
    // built-ins take ids 0 to 3 in this order.
    lib.sprites.push_back(Shape("White", 4, [](float, float, float) { return -1.0f; }, {}));
    lib.sprites.push_back(
        Shape("Circle", 128,
              [](float x, float y, float n) { return std::hypot(x - n * 0.5f, y - n * 0.5f) - n * 0.5f + 1.0f; }, {}));
    lib.sprites.push_back(Shape("Ring", 128,
                                [](float x, float y, float n) {
                                    float d = std::hypot(x - n * 0.5f, y - n * 0.5f);
                                    // At size 128 the centre line has radius 57 and the half
                                    // thickness is 6, so the ring spans radii 51 to 63 and its
                                    // soft edge stays within the texture.
                                    return std::fabs(d - (n * 0.5f - 7.0f)) - 6.0f;
                                },
                                {}));
    lib.sprites.push_back(Shape("RoundedRect", 48,
                                [](float x, float y, float n) {
                                    const float r = 16.0f;
                                    float qx = std::fabs(x - n * 0.5f) - (n * 0.5f - r),
                                          qy = std::fabs(y - n * 0.5f) - (n * 0.5f - r);
                                    // Beyond the inner square the distance is measured from its
                                    // nearest point, which rounds the corners. At size 48, the
                                    // pixel centre (0.5, 24.5) has qx = 15.5 and qy = -7.5, so the
                                    // result is 0 and the alpha is half. The border of 16 equals
                                    // the radius, keeping the corners out of the stretched middle.
                                    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                                    return outside + std::min(std::max(qx, qy), 0.0f) - r + 0.5f;
                                },
                                {16, 16, 16, 16}));
}

Library& Ready() {
    Library& lib = L();
    if (!lib.builtins) AddBuiltins(lib);
    return lib;
}

int IndexOf(const Library& lib, std::string_view name) {
    for (size_t i = 0; i < lib.sprites.size(); ++i)
        if (lib.sprites[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return -1;
    Library& lib = Ready();
    if (int i = IndexOf(lib, name); i >= 0) return i;
    // The name is recorded before the painter runs, so a nested lookup of it does not call the
    // painter again, and a failed name is not retried. The painter is expected to register the
    // sprite, so the list is searched again afterwards.
    if (lib.painter && lib.painted.insert(std::string(name)).second && lib.painter(name))
        if (int i = IndexOf(lib, name); i >= 0) return i;
    if (lib.warned.insert(std::string(name)).second)
        Log::WarningF("Interface sprite '{}' is unknown; drawn as plain colour", name);
    return -1;
}

// Unlike Find(), this neither asks the painter nor warns.
bool SpriteLibrary::Has(std::string_view name) { return IndexOf(Ready(), name) >= 0; }

// The pointer refers into the vector, so hold it only until the next registration, which may move
// or overwrite the entry; keep the id instead.
const UISprite* SpriteLibrary::Get(int id) {
    Library& lib = Ready();
    return id >= 0 && id < static_cast<int>(lib.sprites.size()) ? &lib.sprites[static_cast<size_t>(id)] : nullptr;
}

int SpriteLibrary::Register(UISprite sprite) {
    // Four bytes per pixel are required: 2 x 2 needs 16. A rejected sprite leaves an earlier one
    // of the same name in place.
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.rgba.size() != static_cast<size_t>(sprite.width) * sprite.height * 4) {
        Log::ErrorF("Interface sprite '{}' has {} bytes for {} x {} pixels; not registered", sprite.name,
                    sprite.rgba.size(), sprite.width, sprite.height);
        return -1;
    }
    Library& lib = Ready();
    lib.warned.erase(sprite.name);
    sprite.alphaOnly = AlphaOnly(sprite);
    for (size_t i = 0; i < lib.sprites.size(); ++i)
        if (lib.sprites[i].name == sprite.name) {
            // Replacing keeps the index and raises the version, so holders of the id can tell that
            // the pixels changed.
            sprite.version = lib.sprites[i].version + 1;
            lib.sprites[i] = std::move(sprite);
            return static_cast<int>(i);
        }
    lib.sprites.push_back(std::move(sprite));
    return static_cast<int>(lib.sprites.size()) - 1;
}

void SpriteLibrary::SetPainter(Painter painter) {
    Library& lib = Ready();
    lib.painter = painter;
    // Lets the new painter be asked for names the previous one was already asked for.
    lib.painted.clear();
}

int SpriteLibrary::Count() { return static_cast<int>(Ready().sprites.size()); }

}  // namespace engine
