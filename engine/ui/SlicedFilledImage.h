#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A nine-sliced picture filled along one direction to a fraction: progress bars whose rounded
// ends must not stretch. With preserveBorder the filled part is drawn as a whole, shorter panel
// (both ends keep their border); without it the full panel is cut at the fill edge.
class SlicedFilledImage final : public Graphic {
public:
    enum class FillDirection : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    FillDirection Direction() const { return fillDirection_; }
    void SetDirection(FillDirection d) { fillDirection_ = d; }
    // Always within 0..1.
    float FillAmount() const { return Mathf::Clamp01(fillAmount_); }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }
    bool PreserveBorder() const { return preserveBorder_; }
    void SetPreserveBorder(bool on) { preserveBorder_ = on; }

    // The part of a local rectangle the fill covers.
    Rect FilledRect(Rect r) const;

    // Drawn by the image code it shares its slicing with (Image.cpp).
    void PopulateMesh(UIMeshBuilder& builder) const override;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite_);
        v("fillDirection", fillDirection_);
        v("fillAmount", fillAmount_);
        v("fillCenter", fillCenter_);
        v("preserveBorder", preserveBorder_);
    }

private:
    std::string sprite_;
    FillDirection fillDirection_ = FillDirection::Right;
    float fillAmount_ = 1.0f;
    bool fillCenter_ = true;
    bool preserveBorder_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SlicedFilledImage::FillDirection, {engine::SlicedFilledImage::FillDirection::Right, "Right"},
                  {engine::SlicedFilledImage::FillDirection::Left, "Left"},
                  {engine::SlicedFilledImage::FillDirection::Up, "Up"},
                  {engine::SlicedFilledImage::FillDirection::Down, "Down"})
