/*
 * Builds curves from keys, evaluates them and caches evenly spread samples. Evaluate finds its
 * segment by binary search, so the keys must be in time order for a right answer; AddKey preserves
 * that order, but code that edits the public `keys` has to do so itself.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get a flat slope instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key with the same time as existing ones goes after them.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    it = keys.insert(it, key);
    return static_cast<int>(it - keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Written as a negation so that a NaN time also returns the first value.
    if (keys.size() == 1 || !(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // First key after `time`; authored data may be out of order, the bounds keep that safe.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys.begin()) return keys.front().value;
    if (it == keys.end()) return keys.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (!(dt > 0.0f)) return a.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    // Tangents are slopes per unit of time, hence the `dt` factors below. With flat keys (0, 0)
    // and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

const std::vector<float>& CurveSamples::Spread(const AnimationCurve& curve, size_t n) {
    static_assert(sizeof(Keyframe) == 4 * sizeof(float), "keys compare as plain bytes");
    // Bytes, not floats: -0 and 0 (or two NaNs) must not pass for one another.
    const bool same =
        filled_ && values_.size() == n && keys_.size() == curve.keys.size() &&
        (keys_.empty() || std::memcmp(keys_.data(), curve.keys.data(), keys_.size() * sizeof(Keyframe)) == 0);
    if (same) return values_;
    // A copy, so that later edits made in place to the caller's curve are noticed.
    keys_ = curve.keys;
    values_.resize(n);
    for (size_t i = 0; i < n; ++i)
        values_[i] = curve.Evaluate(n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
    filled_ = true;
    return values_;
}

}  // namespace engine
