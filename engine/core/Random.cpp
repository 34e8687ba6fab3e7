#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// One fixed stream; the seed picks the position in it. 54 is the published reference stream, which
// lets a test pin our output to the reference values.
constexpr std::uint64_t kIncrement = (54ULL << 1) | 1ULL;

}  // namespace

void RandomGenerator::InitState(std::uint32_t seed) {
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<std::uint32_t>(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

float RandomGenerator::UnitFromBits(std::uint32_t bits) {
    // 24 bits fit a float's mantissa exactly, and dividing by the largest of them (not 2^24) puts
    // 1.0 itself in the range. A division, not a multiply by the reciprocal, keeps the top exact.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float RandomGenerator::MapRange(float min, float max, float t) {
    if (t <= 0.0f) return min;
    if (t >= 1.0f) return max;
    // In double so that the span of two large floats of opposite sign cannot overflow.
    const double x = static_cast<double>(min) + static_cast<double>(t) * (static_cast<double>(max) - min);
    const float r = static_cast<float>(x);
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

std::uint32_t RandomGenerator::Below(std::uint32_t span) {
    // Multiply-shift with rejection of the few low products that would favour some results.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int RandomGenerator::Range(int min, int max) {
    if (min == max) return min;
    // Spans are computed in 64 bits: the full int range is 2^32 - 1 wide and fits a uint32 only there.
    if (min < max) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - Below(span));
}

Vector3 RandomGenerator::OnUnitSphere() {
    // Marsaglia: a uniform point of the unit disc lifted onto the sphere. Only +, *, sqrt, which are
    // exact-rounded everywhere, unlike sin and cos.
    for (;;) {
        const float u = Range(-1.0f, 1.0f);
        const float v = Range(-1.0f, 1.0f);
        const float s = u * u + v * v;
        if (s >= 1.0f) continue;
        const float r = 2.0f * std::sqrt(1.0f - s);
        return Vector3(u * r, v * r, 1.0f - 2.0f * s);
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Rejection from the square keeps the density uniform; about 79% of pairs are accepted.
    for (;;) {
        const float u = Range(-1.0f, 1.0f);
        const float v = Range(-1.0f, 1.0f);
        if (u * u + v * v <= 1.0f) return Vector2(u, v);
    }
}

void Random::InitState(std::uint32_t seed) {
    Shared().InitState(seed);
    EffectsRandom::Stream().InitState(seed ^ 0x9E3779B9u);
}

RandomGenerator& EffectsRandom::Stream() {
    static RandomGenerator stream(0x9E3779B9u);
    return stream;
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared;
    return shared;
}

}  // namespace engine
