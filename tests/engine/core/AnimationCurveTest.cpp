#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

using engine::AnimationCurve;
using engine::CurveSamples;

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Every sample is exactly Evaluate at its place, bit for bit, for the sizes a stack has.
TEST(CurveSamples, GiveExactlyWhatEvaluateGivesAtEvenlySpreadTimes) {
    const AnimationCurve curve({{0, 0, 0, 2.5f}, {0.4f, 0.7f, 1.1f, -0.3f}, {1, 1, 0.2f, 0}});
    CurveSamples samples;
    for (size_t n : {0u, 1u, 2u, 3u, 7u, 24u}) {
        const std::vector<float>& v = samples.Spread(curve, n);
        ASSERT_EQ(v.size(), n);
        for (size_t i = 0; i < n; ++i) {
            const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            EXPECT_EQ(Bits(v[i]), Bits(curve.Evaluate(t))) << "n=" << n << " i=" << i;
        }
    }
}

// The values follow the curve when its keys change in place, including a change that compares
// equal as floats (0 to -0) but not as bits, and when another curve of equal keys is passed.
TEST(CurveSamples, FollowAnyChangeOfTheKeysOrOfTheCount) {
    AnimationCurve curve({{0, 1, 0, 0}, {1, 3, 0, 0}});
    CurveSamples samples;
    EXPECT_EQ(samples.Spread(curve, 3)[1], 2.0f);
    curve.keys[1].value = 5;
    EXPECT_EQ(samples.Spread(curve, 3)[1], 3.0f);
    curve.AddKey(0.5f, 10);
    EXPECT_EQ(samples.Spread(curve, 3)[1], 10.0f);
    EXPECT_EQ(samples.Spread(curve, 2).size(), 2u);

    // Tangents of 0 and -0 give segments that differ in the sign of a zero value.
    AnimationCurve flat({{0, 0, 0, 0}, {1, 0, 0, 0}});
    EXPECT_EQ(Bits(samples.Spread(flat, 3)[1]), Bits(flat.Evaluate(0.5f)));
    flat.keys[0].value = -0.0f;
    flat.keys[1].value = -0.0f;
    EXPECT_EQ(Bits(samples.Spread(flat, 3)[1]), Bits(flat.Evaluate(0.5f)));
    EXPECT_EQ(Bits(samples.Spread(flat, 3)[0]), Bits(-0.0f));
}

}  // namespace
