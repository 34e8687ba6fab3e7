#pragma once

#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A sprite by name drawn as a quad in the world, tinted by its colour.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("sprite", sprite_);
        v("color", color_);
    }

private:
    std::string sprite_;
    Color color_ = Color::White();
};

}  // namespace engine
