#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    auto sane = [](float s) { return std::isfinite(s) && s > 1e-4f ? s : 1.0f; };
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize: return sane(scaleFactor_);
        case ScaleMode::ConstantPhysicalSize: return sane(scaleFactor_ * (dpi > 0 ? dpi : 96.0f) / 96.0f);
        case ScaleMode::ScaleWithScreenSize: break;
    }
    Vector2 ref = referenceResolution_;
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float rw = screen.x / ref.x, rh = screen.y / ref.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand: return sane(std::min(rw, rh));
        case ScreenMatchMode::Shrink: return sane(std::max(rw, rh));
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float m = MatchWidthOrHeight();
    return sane(std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m)));
}

}  // namespace engine
