#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An interface picture: a sprite by name, tinted, drawn whole, nine-sliced, or filled to a
// fraction along a direction.
class Image final : public Graphic {
public:
    enum class Type : int32_t {
        Simple = 0,
        Sliced = 1,
        Filled = 2,
    };
    enum class FillMethod : int32_t {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Type ImageType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // Which edge (or corner, for radial fills) the fill grows from; the meaning depends on the
    // method, as in the usual toolkit (0 = left/bottom/first corner).
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    // Always within 0..1, also when the data says otherwise.
    float FillAmount() const { return Mathf::Clamp01(fillAmount_); }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    // Simple and filled images keep the sprite's proportions inside the rectangle.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sliced images: whether the middle of the nine slices is drawn.
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }
    // Sliced images: sprite border pixels per canvas unit (2 draws the border half as wide).
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) { pixelsPerUnitMultiplier_ = m; }

    void PopulateMesh(UIMeshBuilder& builder) const override;
    // The sprite's size in pixels (0 without a sprite).
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite_);
        v("type", type_);
        v("fillMethod", fillMethod_);
        v("fillOrigin", fillOrigin_);
        v("fillClockwise", fillClockwise_);
        v("fillAmount", fillAmount_);
        v("preserveAspect", preserveAspect_);
        v("fillCenter", fillCenter_);
        v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
    }

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Image::Type, {engine::Image::Type::Simple, "Simple"}, {engine::Image::Type::Sliced, "Sliced"},
                  {engine::Image::Type::Filled, "Filled"})
ENGINE_ENUM_NAMES(engine::Image::FillMethod, {engine::Image::FillMethod::Horizontal, "Horizontal"},
                  {engine::Image::FillMethod::Vertical, "Vertical"}, {engine::Image::FillMethod::Radial90, "Radial90"},
                  {engine::Image::FillMethod::Radial180, "Radial180"},
                  {engine::Image::FillMethod::Radial360, "Radial360"})
