#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// The named shapes a change of virtual camera can take.
enum class CameraBlendStyle : int32_t {
    Cut = 0,        // at once
    EaseInOut = 1,  // slow start, slow end
    EaseIn = 2,     // slow start, full speed at the end
    EaseOut = 3,    // full speed at the start, slow end
    HardIn = 4,     // slower start, sudden end
    HardOut = 5,    // sudden start, slower end
    Linear = 6,
    Custom = 7,  // the definition's own curve over 0..1
};

// How to blend from one virtual camera to another: a curve by name and a duration.
// JSON: {"style": "EaseInOut", "time": 1.5} or {"style": "Custom", "time": 1, "customCurve": {...}}.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;
    AnimationCurve customCurve;

    bool IsCut() const { return style == CameraBlendStyle::Cut || time <= 0.0f; }
    // The blend's weight of the new camera at `elapsed` seconds: 0 at the start, 1 at the end.
    float Weight(float elapsed) const;

    template <class V>
    void Fields(V& v) {
        v("style", style);
        v("time", time);
        v("customCurve", customCurve);
    }
};

// One authored exception to the brain's default blend, between two virtual cameras by object
// name; either name may be kAnyCamera.
struct CameraCustomBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("blend", blend);
    }
};

// The custom blends of a camera brain, as a data asset so that code may change them at run time
// (a shared instance, like a material).
class CameraBlenderSettings : public DataAsset {
public:
    static constexpr std::string_view kAnyCamera = "*";

    // The best entry for the pair: exact names first, then to-any, from-any and any-to-any;
    // nullptr when none.
    const CameraBlendDefinition* Find(std::string_view from, std::string_view to) const;

    std::vector<CameraCustomBlend>& CustomBlends() { return customBlends_; }
    const std::vector<CameraCustomBlend>& CustomBlends() const { return customBlends_; }

    template <class V>
    void Fields(V& v) {
        v("customBlends", customBlends_);
    }

private:
    std::vector<CameraCustomBlend> customBlends_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraBlendStyle, {engine::CameraBlendStyle::Cut, "Cut"},
                  {engine::CameraBlendStyle::EaseInOut, "EaseInOut"}, {engine::CameraBlendStyle::EaseIn, "EaseIn"},
                  {engine::CameraBlendStyle::EaseOut, "EaseOut"}, {engine::CameraBlendStyle::HardIn, "HardIn"},
                  {engine::CameraBlendStyle::HardOut, "HardOut"}, {engine::CameraBlendStyle::Linear, "Linear"},
                  {engine::CameraBlendStyle::Custom, "Custom"})
