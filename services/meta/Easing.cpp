/*
 * Turns progress into an eased value with stateless formulas that share one signature, so most can
 * be passed as a Function. Many out forms shift k by 1 to mirror the in form, and many in-out
 * forms double k and choose a half by comparing it with 1. Nothing clamps k, and the Back and
 * Elastic curves leave the 0 to 1 range on their way.
 */
#include "services/meta/Easing.h"

#include <cmath>

namespace OrielGames::Internal::MetaSystems::Easing {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float Linear(float k) { return k; }

float QuadraticIn(float k) { return k * k; }
float QuadraticOut(float k) { return k * (2.0f - k); }
float QuadraticInOut(float k) {
    // Doubling makes k below 1 the first half: 0.25 becomes 0.5 and gives 0.125. The mirrored 0.75
    // becomes 1.5, then 0.5, and gives 0.875.
    if ((k *= 2.0f) < 1.0f) return 0.5f * k * k;
    k -= 1.0f;
    return -0.5f * (k * (k - 2.0f) - 1.0f);
}

float CubicIn(float k) { return k * k * k; }
float CubicOut(float k) {
    k -= 1.0f;
    return k * k * k + 1.0f;
}
float CubicInOut(float k) {
    if ((k *= 2.0f) < 1.0f) return 0.5f * k * k * k;
    k -= 2.0f;
    return 0.5f * (k * k * k + 2.0f);
}

float QuarticIn(float k) { return k * k * k * k; }
float QuarticOut(float k) {
    k -= 1.0f;
    return 1.0f - k * k * k * k;
}
float QuarticInOut(float k) {
    if ((k *= 2.0f) < 1.0f) return 0.5f * k * k * k * k;
    k -= 2.0f;
    return -0.5f * (k * k * k * k - 2.0f);
}

float QuinticIn(float k) { return k * k * k * k * k; }
float QuinticOut(float k) {
    k -= 1.0f;
    return k * k * k * k * k + 1.0f;
}
float QuinticInOut(float k) {
    if ((k *= 2.0f) < 1.0f) return 0.5f * k * k * k * k * k;
    k -= 2.0f;
    return 0.5f * (k * k * k * k * k + 2.0f);
}

float SinusoidalIn(float k) { return 1.0f - std::cos(k * kPi / 2.0f); }
float SinusoidalOut(float k) { return std::sin(k * kPi / 2.0f); }
float SinusoidalInOut(float k) { return 0.5f * (1.0f - std::cos(kPi * k)); }

// The power alone would give 1/1024 at k = 0, so the start is pinned to exactly 0; ExponentialOut
// pins its end likewise.
float ExponentialIn(float k) { return k == 0.0f ? 0.0f : std::pow(1024.0f, k - 1.0f); }
float ExponentialOut(float k) { return k == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * k); }
float ExponentialInOut(float k) {
    if (k == 0.0f || k == 1.0f) return k;
    if ((k *= 2.0f) < 1.0f) return 0.5f * std::pow(1024.0f, k - 1.0f);
    return 0.5f * (-std::pow(2.0f, -10.0f * (k - 1.0f)) + 2.0f);
}

// Needs k within -1 to 1; beyond that the root's argument is negative and the result is NaN.
float CircularIn(float k) { return 1.0f - std::sqrt(1.0f - k * k); }
float CircularOut(float k) {
    k -= 1.0f;
    return std::sqrt(1.0f - k * k);
}
float CircularInOut(float k) {
    if ((k *= 2.0f) < 1.0f) return -0.5f * (std::sqrt(1.0f - k * k) - 1.0f);
    k -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - k * k) + 1.0f);
}

float ElasticIn(float k) {
    // The formula leaves about -0.001 at k = 0, so both ends are returned exactly.
    if (k == 0.0f || k == 1.0f) return k;
    return -std::pow(2.0f, 10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * 5.0f * kPi);
}
float ElasticOut(float k) {
    if (k == 0.0f || k == 1.0f) return k;
    return std::pow(2.0f, -10.0f * k) * std::sin((k - 0.1f) * 5.0f * kPi) + 1.0f;
}
float ElasticInOut(float k) {
    if (k == 0.0f || k == 1.0f) return k;
    k *= 2.0f;
    if (k < 1.0f) return -0.5f * std::pow(2.0f, 10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * 5.0f * kPi);
    return 0.5f * std::pow(2.0f, -10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * 5.0f * kPi) + 1.0f;
}

// Negative until k reaches about 0.63, which is the pull back: k = 0.2 gives about -0.046.
float BackIn(float k) { return k * k * ((kBack + 1.0f) * k - kBack); }
float BackOut(float k) {
    k -= 1.0f;
    return k * k * ((kBack + 1.0f) * k + kBack) + 1.0f;
}
float BackInOut(float k) {
    if ((k *= 2.0f) < 1.0f) return 0.5f * (k * k * ((kBackInOut + 1.0f) * k - kBackInOut));
    k -= 2.0f;
    return 0.5f * (k * k * ((kBackInOut + 1.0f) * k + kBackInOut) + 2.0f);
}

float BounceOut(float k) {
    // Four parabolas that meet at 1, since 7.5625 is 2.75 squared. The second is centred on
    // 1.5/2.75 with its low point at 0.75; at k = 2/2.75 it gives 0.25 + 0.75 = 1, where the third
    // takes over.
    if (k < 1.0f / 2.75f) return 7.5625f * k * k;
    if (k < 2.0f / 2.75f) {
        k -= 1.5f / 2.75f;
        return 7.5625f * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return 7.5625f * k * k + 0.984375f;
}
float BounceIn(float k) { return 1.0f - BounceOut(1.0f - k); }
float BounceInOut(float k) {
    if (k < 0.5f) return BounceIn(k * 2.0f) * 0.5f;
    return BounceOut(k * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// The start point is 0, so its term drops out. With c = 0.5 the result is k itself.
float QuadraticBezier(float k, float c) { return 2.0f * (1.0f - k) * k * c + k * k; }

}  // namespace OrielGames::Internal::MetaSystems::Easing
