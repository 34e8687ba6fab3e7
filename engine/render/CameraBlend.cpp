/*
 * Turns the time spent in a blend into the new camera's weight, and picks the authored blend for a
 * pair of cameras. The weight comes from elapsed time as a 0 to 1 fraction, shaped by the style.
 */
#include "engine/render/CameraBlend.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float CameraBlendDefinition::Weight(float elapsed) const {
    // Cuts leave here, so the division below only sees a time above zero.
    if (IsCut()) return 1.0f;
    const float t = Mathf::Clamp01(elapsed / time);
    switch (style) {
        case CameraBlendStyle::Cut: return 1.0f;
        case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::EaseIn: return t * t * (2.0f - t);  // starts flat, ends at slope 1
        case CameraBlendStyle::EaseOut: {
            const float u = 1.0f - t;
            // EaseIn run backwards: half way through, EaseIn gives 0.375 and this gives 0.625.
            return 1.0f - u * u * (2.0f - u);
        }
        case CameraBlendStyle::HardIn: return t * t * t;
        case CameraBlendStyle::HardOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case CameraBlendStyle::Linear: return t;
        case CameraBlendStyle::Custom:
            // An empty curve would stall the camera half way for ever: treat it as linear.
            if (customCurve.Length() == 0) return t;
            // A custom curve need not end at 1; forcing it makes the blend finish exactly on the
            // new camera.
            if (t >= 1.0f) return 1.0f;
            return Mathf::Clamp01(customCurve.Evaluate(t));
    }
    return t;
}

// An exact pair wins wherever it stands in the list; among wildcard entries of one kind the first
// wins. The result points into customBlends_, so it must not outlive a change to that list.
const CameraBlendDefinition* CameraBlenderSettings::Find(std::string_view from, std::string_view to) const {
    const CameraBlendDefinition* toAny = nullptr;
    const CameraBlendDefinition* fromAny = nullptr;
    const CameraBlendDefinition* anyToAny = nullptr;
    for (const CameraCustomBlend& b : customBlends_) {
        if (b.from == from && b.to == to) return &b.blend;
        if (!toAny && b.from == from && b.to == kAnyCamera) toAny = &b.blend;
        if (!fromAny && b.from == kAnyCamera && b.to == to) fromAny = &b.blend;
        if (!anyToAny && b.from == kAnyCamera && b.to == kAnyCamera) anyToAny = &b.blend;
    }
    if (toAny) return toAny;
    return fromAny ? fromAny : anyToAny;
}

}  // namespace engine
