#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// How big a canvas unit is on the screen. With ScaleWithScreenSize, a layout authored for the
// reference resolution keeps its proportions: the scale blends the width ratio and the height
// ratio logarithmically by matchWidthOrHeight (0 = follow the width, 1 = the height), so a
// half-way match on a screen twice as wide and equally tall scales by sqrt(2), not 1.5.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode : int32_t {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2,  // scaleFactor times dpi / 96
    };
    enum class ScreenMatchMode : int32_t {
        MatchWidthOrHeight = 0,
        Expand = 1,  // the smaller ratio: the reference area always fits on screen
        Shrink = 2,  // the larger ratio: the reference area always covers the screen
    };

    ScaleMode UiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode m) { uiScaleMode_ = m; }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; }
    float MatchWidthOrHeight() const { return Mathf::Clamp01(matchWidthOrHeight_); }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = Mathf::Clamp01(m); }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }

    // Canvas units to pixels for a screen of this size; always positive and finite.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;

    template <class V>
    void Fields(V& v) {
        v("uiScaleMode", uiScaleMode_);
        v("scaleFactor", scaleFactor_);
        v("referenceResolution", referenceResolution_);
        v("screenMatchMode", screenMatchMode_);
        v("matchWidthOrHeight", matchWidthOrHeight_);
        v("referencePixelsPerUnit", referencePixelsPerUnit_);
    }

private:
    // The blend of the two ratios for the last inputs it was worked out from: every canvas's
    // frame asks for it each time the pointer is hit-tested, and the inputs rarely change.
    struct Blend {
        float inputs[3] = {};  // the width and height ratios and the match, bit for bit
        float scale = 0.0f;
        bool known = false;
    };
    float BlendedScale(float widthRatio, float heightRatio, float match) const;

    mutable Blend blend_;
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaler::ScaleMode,
                  {engine::CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
                  {engine::CanvasScaler::ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"})
ENGINE_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode,
                  {engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                  {engine::CanvasScaler::ScreenMatchMode::Expand, "Expand"},
                  {engine::CanvasScaler::ScreenMatchMode::Shrink, "Shrink"})
