/*
 * Turns the scaler's mode, the screen size and the dpi into one factor from canvas units to
 * pixels, falling back to 1 wherever the settings give no usable scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Zero, negative, tiny, infinite and NaN scales become 1.
float Sane(float s) { return std::isfinite(s) && s > 1e-4f ? s : 1.0f; }

}  // namespace

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize: return Sane(scaleFactor_);
        // An unknown dpi counts as 96, so 0 leaves scaleFactor as it is and 192 doubles it.
        case ScaleMode::ConstantPhysicalSize: return Sane(scaleFactor_ * (dpi > 0 ? dpi : 96.0f) / 96.0f);
        case ScaleMode::ScaleWithScreenSize: break;
    }
    Vector2 ref = referenceResolution_;
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float rw = screen.x / ref.x, rh = screen.y / ref.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand: return Sane(std::min(rw, rh));
        case ScreenMatchMode::Shrink: return Sane(std::max(rw, rh));
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    return BlendedScale(rw, rh, MatchWidthOrHeight());
}

float CanvasScaler::BlendedScale(float widthRatio, float heightRatio, float match) const {
    const float inputs[3] = {widthRatio, heightRatio, match};
    if (blend_.known && SameBits(inputs, blend_.inputs)) return blend_.scale;
    std::memcpy(blend_.inputs, inputs, sizeof inputs);
    // Opposite ratios cancel in logarithms: 2 and 0.5 at match 0.5 give exp2(0) = 1, not 1.25. The
    // caller has ruled out ratios of zero or less.
    blend_.scale = Sane(std::exp2(Mathf::LerpUnclamped(std::log2(widthRatio), std::log2(heightRatio), match)));
    blend_.known = true;
    return blend_.scale;
}

}  // namespace engine
