/*
 * Checks the random generator at two levels: the raw 32-bit stream drawn from a seed, and the
 * mappings that turn draws into floats, ints and points. The stream is pinned with fixed seeds, so
 * a failure repeats on each run. The static mappings are probed with chosen inputs, which reach
 * the exact ends that random draws would hardly ever hit. Tests that draw many values then check
 * bounds, coverage and rough uniformity, with margins wide enough for chance.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, MatchesTheReferenceStreamBitForBit) {
    // The generator's published reference output for seed 42: saves and replays depend on this
    // never changing between builds or platforms.
    RandomGenerator rng(42);
    const std::vector<std::uint32_t> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    std::vector<std::uint32_t> got;
    for (std::size_t i = 0; i < expected.size(); ++i) got.push_back(rng.NextUInt());
    EXPECT_EQ(got, expected);
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
    RandomGenerator a(1234);
    RandomGenerator b(1234);
    RandomGenerator other(1235);
    std::vector<float> first;
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const float va = a.Range(-5.0f, 5.0f);
        EXPECT_EQ(va, b.Range(-5.0f, 5.0f));
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        if (va != other.Range(-5.0f, 5.0f)) ++differences;
        // The result is thrown away, but the call keeps this generator making the same sequence of
        // calls as the other two, so the seed is the sole difference.
        other.Range(0, 1000);
        first.push_back(va);
    }
    // Two streams may agree on a value by chance, so up to nine equal pairs out of 100 are
    // tolerated.
    EXPECT_GT(differences, 90);

    a.InitState(1234);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(-5.0f, 5.0f), first[static_cast<std::size_t>(i)]);
        // `first` holds just the floats, yet the int draw between them has to be repeated: without
        // it the next float would come from another place in the stream.
        a.Range(0, 1000);
    }
}

TEST(RandomTest, SharedStreamIsSeedable) {
    // The shared stream is static state, so the test seeds it itself and, after reseeding, repeats
    // the three calls in the same order.
    Random::InitState(7);
    const float v = Random::Value();
    const int i = Random::Range(0, 100);
    const Vector3 s = Random::OnUnitSphere();
    Random::InitState(7);
    EXPECT_EQ(Random::Value(), v);
    EXPECT_EQ(Random::Range(0, 100), i);
    EXPECT_EQ(Random::OnUnitSphere(), s);

    // A separate generator with the same seed starts with the same value, so both seed and draw
    // alike.
    RandomGenerator own(7);
    EXPECT_EQ(own.Value(), v);
}

TEST(RandomTest, UnitMappingReachesBothEndsAndStaysInside) {
    // The lowest eight bits alone give 0, while 0x100 already gives more. At the top, all bits set
    // must give exactly 1, and clearing bit 8 must fall below it.
    EXPECT_EQ(RandomGenerator::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(0xFFu), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_LT(RandomGenerator::UnitFromBits(0xFFFFFEFFu), 1.0f);
    EXPECT_GT(RandomGenerator::UnitFromBits(0x100u), 0.0f);

    RandomGenerator rng(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

struct FloatRangeCase {
    float min;
    float max;
};

TEST(RandomTest, FloatRangeHitsBothEndsExactlyAndNeverLeaves) {
    // Spans whose naive min + (max - min) * 1 rounds off max, reversed bounds, and spans that overflow
    // a float.
    const FloatRangeCase cases[] = {
        {0.0f, 1.0f}, {0.1f, 0.7f},        {-3.3f, 1e7f},       {2.5f, 2.5f},     {5.0f, -2.0f},
        {0.7f, 0.1f}, {-FLT_MAX, FLT_MAX}, {FLT_MAX, -FLT_MAX}, {1e-30f, 3e-30f},
    };
    // Kept in ascending order, because the loop compares each result with the one before. The two
    // UnitFromBits values lie right beside 0 and 1, where rounding is most likely to leave the
    // range.
    const float ts[] = {0.0f,   RandomGenerator::UnitFromBits(0x100u),      0.25f, 0.5f,
                        0.999f, RandomGenerator::UnitFromBits(0xFFFFFEFFu), 1.0f};
    for (const FloatRangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        EXPECT_EQ(RandomGenerator::MapRange(c.min, c.max, 0.0f), c.min);
        EXPECT_EQ(RandomGenerator::MapRange(c.min, c.max, 1.0f), c.max);
        const float lo = std::fmin(c.min, c.max);
        const float hi = std::fmax(c.min, c.max);
        // Starting from min makes the first comparison, at t = 0, one of equal values. For
        // -FLT_MAX to FLT_MAX a plain max - min would be infinity, and infinity * 0 is NaN, which
        // fails these comparisons.
        float previous = c.min;
        for (float t : ts) {
            const float r = RandomGenerator::MapRange(c.min, c.max, t);
            EXPECT_GE(r, lo);
            EXPECT_LE(r, hi);
            // Monotonic from min towards max.
            if (c.min <= c.max) EXPECT_GE(r, previous);
            else EXPECT_LE(r, previous);
            previous = r;
        }
    }
}

TEST(RandomTest, FloatRangeDrawsStayBetweenReversedBounds) {
    RandomGenerator rng(11);
    for (int i = 0; i < 10000; ++i) {
        const float v = rng.Range(4.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 4.0f);
    }
}

// Arguments as passed to Range, where min may be above max, with the results they allow.
struct IntRangeCase {
    int min;
    int max;
    int lowest;  // inclusive bounds of what may come out
    int highest;
};

TEST(RandomTest, IntRangeExcludesTheUpperEnd) {
    const IntRangeCase cases[] = {
        {0, 3, 0, 2},                    // upper end excluded
        {-2, 2, -2, 1},   {5, 5, 5, 5},  // empty range gives min
        {3, 0, 1, 3},                    // reversed: (max, min]
        {-1, -4, -3, -1}, {7, 6, 7, 7}, {0, 1, 0, 0},
    };
    // One generator serves all cases in turn, so adding or reordering cases changes the draws of
    // those after it.
    RandomGenerator rng(99);
    for (const IntRangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.lowest);
            ASSERT_LE(v, c.highest);
            seen.insert(v);
        }
        // Small ranges: every allowed value shows up.
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1);
    }
}

// The span from INT_MIN to INT_MAX is 2^32 - 1, too large for an int. Whichever way round the
// bounds are given, the second one is excluded, and both signs must turn up.
TEST(RandomTest, IntRangeHandlesTheWholeIntSpan) {
    RandomGenerator rng(5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int up = rng.Range(INT_MIN, INT_MAX);
        ASSERT_NE(up, INT_MAX);
        const int down = rng.Range(INT_MAX, INT_MIN);
        ASSERT_NE(down, INT_MIN);
        sawNegative = sawNegative || up < 0;
        sawPositive = sawPositive || up > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
    // Ten thousand draws over four values: each near 2500 (a biased mapping would drift far more).
    RandomGenerator rng(2024);
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 10000; ++i) counts[rng.Range(10, 14) - 10]++;
    for (int c : counts) {
        EXPECT_GT(c, 2200);
        EXPECT_LT(c, 2800);
    }
}

TEST(RandomTest, UnitSpherePointsHaveLengthOneAndCoverTheSphere) {
    RandomGenerator rng(8);
    int octants[8] = {};
    for (int i = 0; i < 4000; ++i) {
        const Vector3 p = rng.OnUnitSphere();
        ASSERT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0f, 1e-5f);
        // Each negative coordinate sets one bit of the index: (-x, +y, -z) gives 1 + 4 = 5. An
        // even spread puts 500 of the 4000 points in each octant.
        octants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0) + (p.z < 0 ? 4 : 0)]++;
    }
    for (int c : octants) EXPECT_GT(c, 350);
}

TEST(RandomTest, UnitCirclePointsAreInsideAndCoverTheDisc) {
    RandomGenerator rng(9);
    int inner = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector2 p = rng.InsideUnitCircle();
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        if (r2 < 0.25f) ++inner;
    }
    // Uniform over the area: a quarter of the points fall within radius 0.5.
    EXPECT_GT(inner, 800);
    // The expected count is 4000 / 4 = 1000. Drawing the radius itself uniformly would crowd the
    // centre and put about 2000 points here.
    EXPECT_LT(inner, 1200);
}

}  // namespace
}  // namespace engine
