#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One key of an authored curve: the value at a time and the slopes either side of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

// An authored curve: keys in time order joined by cubic Hermite segments. Before the first key
// and after the last the curve holds the end value. An infinite tangent makes its segment a
// step (the earlier key's value holds until the next key), as curve editors author steps.
// JSON: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    int Length() const { return static_cast<int>(keys.size()); }
    // Inserted in time order; returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    // Time of the last key, 0 without keys.
    float LastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }

    std::vector<Keyframe> keys;
};

// A curve's values at n evenly spread times, 0, 1/(n-1), ..., 1 (only 0 for n = 1), for
// layouts that weigh each of n places every frame: worked out again only when the curve's
// keys (bit for bit) or n differ from the last call's, so the values are always exactly what
// Evaluate gives.
class CurveSamples {
public:
    const std::vector<float>& Spread(const AnimationCurve& curve, size_t n);

private:
    std::vector<Keyframe> keys_;
    std::vector<float> values_;
    bool filled_ = false;
};

}  // namespace engine
