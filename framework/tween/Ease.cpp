/*
 * Maps a progress value from 0 to 1 onto an eased one through a table of plain curve functions
 * indexed by the kind. Interpolate calls the table entry directly, while GetFunction wraps it in a
 * shared function object that is made on first request and reused. Both treat a kind outside the
 * table as linear. Each curve starts at 0 and ends at 1, up to rounding, but the elastic and back
 * curves leave that range on the way.
 */
#include "framework/tween/Ease.h"

#include <array>
#include <cmath>

namespace Brightwell {

namespace {

// 13 * (pi / 2), kept as the single-precision value the curves were tuned with.
constexpr float kElastic = 20.420353f;

float Pow2(float x) { return std::pow(2.0f, x); }

float Linear(float p) { return p; }
float QuadIn(float p) { return p * p; }
float QuadOut(float p) { return -p * (p - 2.0f); }
// Slow at both ends and fastest in the middle: 0.25 gives 0.125 and 0.75 gives 0.875.
float QuadOutIn(float p) { return p < 0.5f ? 2.0f * p * p : -2.0f * p * p + 4.0f * p - 1.0f; }
float CubicIn(float p) { return p * p * p; }
float CubicOut(float p) {
    float f = p - 1.0f;
    return f * f * f + 1.0f;
}
float CubicInOut(float p) {
    if (p < 0.5f) return 4.0f * p * p * p;
    // Over the second half f runs from -1 to 0, so the cube rises from half to the full value: at
    // 0.75, f is -0.5 and the result 0.9375.
    float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}
float QuartIn(float p) { return p * p * p * p; }
float QuartOut(float p) {
    float f = p - 1.0f;
    // The factor 1 - p is -f, which makes the product minus f to the fourth; an even power alone
    // would have the wrong sign.
    return f * f * f * (1.0f - p) + 1.0f;
}
float QuartInOut(float p) {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    float f = p - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}
float QuintIn(float p) { return p * p * p * p * p; }
float QuintOut(float p) {
    float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float QuintInOut(float p) {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}
float SineIn(float p) { return std::sin((p - 1.0f) * Ease::HALF_PI) + 1.0f; }
float SineOut(float p) { return std::sin(p * Ease::HALF_PI); }
float SineInOut(float p) { return 0.5f * (1.0f - std::cos(p * Ease::PI)); }
// Needs p no greater than 1: beyond that the root's argument is negative and the result is not a
// number.
float CircIn(float p) { return 1.0f - std::sqrt(1.0f - p * p); }
float CircOut(float p) { return std::sqrt((2.0f - p) * p); }
float CircInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * (p * p)));
    return 0.5f * (std::sqrt(-(2.0f * p - 3.0f) * (2.0f * p - 1.0f)) + 1.0f);
}
// The power alone gives about 0.001 at 0, so the start is returned exactly. ExpoOut does the same
// for its end, and ExpoInOut for both.
float ExpoIn(float p) { return p == 0.0f ? p : Pow2(10.0f * (p - 1.0f)); }
float ExpoOut(float p) { return p == 1.0f ? p : 1.0f - Pow2(-10.0f * p); }
float ExpoInOut(float p) {
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * Pow2(20.0f * p - 10.0f);
    return -0.5f * Pow2(-20.0f * p + 10.0f) + 1.0f;
}
// The sine swings while the power grows, so the value oscillates around 0 with rising width. At 1
// the angle is 13 quarter turns, where the sine is 1, so the curve lands on its end.
float ElasticIn(float p) { return std::sin(kElastic * p) * Pow2(10.0f * (p - 1.0f)); }
float ElasticOut(float p) { return std::sin(-kElastic * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f; }
float ElastinInOut(float p) {
    if (p < 0.5f) return 0.5f * std::sin(kElastic * (2.0f * p)) * Pow2(10.0f * (2.0f * p - 1.0f));
    float f = 2.0f * p - 1.0f;
    return 0.5f * (std::sin(-kElastic * (f + 1.0f)) * Pow2(-10.0f * f) + 2.0f);
}
// Dips below zero before rising: at 0.5 it is 0.125 - 0.5 = -0.375. BackOut mirrors this and
// reaches 1.375 at the same point.
float BackCurve(float f) { return f * f * f - f * std::sin(f * Ease::PI); }
float BackIn(float p) { return BackCurve(p); }
float BackOut(float p) { return 1.0f - BackCurve(1.0f - p); }
float BackInOut(float p) {
    if (p < 0.5f) return 0.5f * BackCurve(2.0f * p);
    // Falls from 1 to 0 over the second half, so the mirrored curve joins the first half at 0.5.
    float f = 1.0f - (2.0f * p - 1.0f);
    return 0.5f * (1.0f - BackCurve(f)) + 0.5f;
}
float BounceIn(float p) { return Ease::BounceEaseIn(p); }
float BounceOut(float p) { return Ease::BounceEaseOut(p); }
float BounceInOut(float p) { return Ease::BounceEaseInOut(p); }

using Curve = float (*)(float);
// Has to equal the number of curves listed below: a larger value would leave null entries that
// InRange lets through.
constexpr int kKinds = 31;

// Indexed by the kind's value.
constexpr std::array<Curve, kKinds> kCurves = {
    Linear,       QuadIn,     QuadOut,   QuadOutIn, CubicIn,    CubicOut,  CubicInOut,  QuartIn,
    QuartOut,     QuartInOut, QuintIn,   QuintOut,  QuintInOut, SineIn,    SineOut,     SineInOut,
    CircIn,       CircOut,    CircInOut, ExpoIn,    ExpoOut,    ExpoInOut, ElasticIn,   ElasticOut,
    ElastinInOut, BackIn,     BackOut,   BackInOut, BounceIn,   BounceOut, BounceInOut,
};

// Guards each table access, since an enum variable can hold a number that has no curve.
bool InRange(Ease::Type type) {
    auto v = static_cast<int32_t>(type);
    return v >= 0 && v < kKinds;
}

}  // namespace

// Repeated calls for one kind return the same object, so callers share it and no new one is
// allocated.
std::shared_ptr<const Ease::EaseFunction> Ease::GetFunction(Type type) {
    static std::array<std::shared_ptr<const EaseFunction>, kKinds> cache;
    static std::shared_ptr<const EaseFunction> identity;
    if (!InRange(type)) {
        if (!identity) identity = std::make_shared<const EaseFunction>(Linear);
        return identity;
    }
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = std::make_shared<const EaseFunction>(kCurves[static_cast<size_t>(type)]);
    return slot;
}

// Progress is not clamped, so a value outside 0 to 1 goes into the curve as it is.
float Ease::Interpolate(float p, Type type) {
    if (!InRange(type)) return p;
    return kCurves[static_cast<size_t>(type)](p);
}

float Ease::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }

// Four parabolas that meet at 1, which gives the bounces. The first reaches 1 at 4/11; the second
// sinks to 0.7 near 0.545 and is back at 1 at 8/11. Changing a limit or coefficient alone would
// make the value jump at a seam.
float Ease::BounceEaseOut(float p) {
    if (p < 0.36363637f) return 121.0f * p * p / 16.0f;
    if (p < 0.72727275f) return 9.075f * p * p - 9.9f * p + 3.4f;
    if (p < 0.9f) return 12.066482f * p * p - 19.635458f * p + 8.898061f;
    return 10.8f * p * p - 20.52f * p + 10.72f;
}

// Each half runs a full bounce at half height: 0.25 becomes 0.5 in BounceEaseIn, which gives
// 0.28125, halved to about 0.14.
float Ease::BounceEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * BounceEaseIn(p * 2.0f);
    return 0.5f * BounceEaseOut(p * 2.0f - 1.0f) + 0.5f;
}

}  // namespace Brightwell
