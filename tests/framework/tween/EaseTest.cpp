/*
 * Holds the easing functions to a second set of formulas written in double precision. Kinds are
 * visited by number: each integer below kKinds is cast to a Type and passed to Ease::Interpolate,
 * to the object from GetFunction, and to Reference. Other tests check end points, hand-worked
 * values, the shape of the back, elastic and bounce curves, the sharing of function objects, and
 * input outside the usual range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/tween/Ease.h"

using Brightwell::Ease;
using Type = Ease::Type;

namespace {

// Matches the number of cases in Reference, with values 0 to 30, so 31 is the first unknown kind.
// A new kind must raise this count and get its own formula, or the loops pass it by.
constexpr int kKinds = 31;

// Doesn't check the range, which the test of unknown kinds relies on.
Type Kind(int i) { return static_cast<Type>(i); }

// The curves written independently in double precision from their textbook definitions, to
// hold the single-precision code to.
double Bounce(double p) {
    if (p < 4.0 / 11.0) return 121.0 * p * p / 16.0;
    if (p < 8.0 / 11.0) return 363.0 / 40.0 * p * p - 99.0 / 10.0 * p + 17.0 / 5.0;
    if (p < 9.0 / 10.0) return 4356.0 / 361.0 * p * p - 35442.0 / 1805.0 * p + 16061.0 / 1805.0;
    return 54.0 / 5.0 * p * p - 513.0 / 25.0 * p + 268.0 / 25.0;
}

// In-out kinds squeeze the in curve into the first half and its mirror image into the second,
// hence the doubled p and the halved results.
double Reference(Type type, double p) {
    // k makes three and a quarter turns as p goes from 0 to 1, so sin(k) = 1 and ElasticIn ends
    // exactly at 1.
    const double pi = 3.14159265358979323846, k = 13.0 * pi / 2.0;
    // Goes negative on the way: f = 0.5 gives 0.125 - 0.5 = -0.375.
    auto back = [&](double f) { return f * f * f - f * std::sin(f * pi); };
    const bool first = p < 0.5;
    switch (type) {
        case Type::Linear: return p;
        case Type::QuadIn: return p * p;
        case Type::QuadOut: return 1 - (1 - p) * (1 - p);
        // In spite of its name this one starts slowly, speeds up to the middle and slows again,
        // like the InOut kinds: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Type::QuadOutIn: return first ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
        case Type::CubicIn: return std::pow(p, 3);
        case Type::CubicOut: return 1 - std::pow(1 - p, 3);
        case Type::CubicInOut: return first ? 4 * std::pow(p, 3) : 1 - 4 * std::pow(1 - p, 3);
        case Type::QuartIn: return std::pow(p, 4);
        case Type::QuartOut: return 1 - std::pow(1 - p, 4);
        case Type::QuartInOut: return first ? 8 * std::pow(p, 4) : 1 - 8 * std::pow(1 - p, 4);
        case Type::QuintIn: return std::pow(p, 5);
        case Type::QuintOut: return 1 - std::pow(1 - p, 5);
        case Type::QuintInOut: return first ? 16 * std::pow(p, 5) : 1 - 16 * std::pow(1 - p, 5);
        case Type::SineIn: return 1 - std::cos(p * pi / 2);
        case Type::SineOut: return std::sin(p * pi / 2);
        case Type::SineInOut: return (1 - std::cos(p * pi)) / 2;
        case Type::CircIn: return 1 - std::sqrt(1 - p * p);
        case Type::CircOut: return std::sqrt(1 - (p - 1) * (p - 1));
        case Type::CircInOut:
            return first ? (1 - std::sqrt(1 - 4 * p * p)) / 2 : (std::sqrt(1 - std::pow(2 * p - 2, 2)) + 1) / 2;
        // The power alone would give 2^-10, about 0.001, at p = 0, so the start is a case of its
        // own; ExpoOut has the same need at p = 1.
        case Type::ExpoIn: return p == 0 ? 0 : std::pow(2, 10 * (p - 1));
        case Type::ExpoOut: return p == 1 ? 1 : 1 - std::pow(2, -10 * p);
        case Type::ExpoInOut:
            if (p == 0 || p == 1) return p;
            return first ? std::pow(2, 20 * p - 10) / 2 : 1 - std::pow(2, 10 - 20 * p) / 2;
        case Type::ElasticIn: return std::sin(k * p) * std::pow(2, 10 * (p - 1));
        case Type::ElasticOut: return std::sin(-k * (p + 1)) * std::pow(2, -10 * p) + 1;
        case Type::ElastinInOut:
            // Both halves meet at 0.5: there the sine in the second is -1, and (-1 + 2) / 2 = 0.5.
            return first ? std::sin(k * 2 * p) * std::pow(2, 10 * (2 * p - 1)) / 2
                         : (std::sin(-k * 2 * p) * std::pow(2, -10 * (2 * p - 1)) + 2) / 2;
        case Type::BackIn: return back(p);
        case Type::BackOut: return 1 - back(1 - p);
        case Type::BackInOut: return first ? back(2 * p) / 2 : (1 - back(2 - 2 * p)) / 2 + 0.5;
        case Type::BounceIn: return 1 - Bounce(1 - p);
        case Type::BounceOut: return Bounce(p);
        case Type::BounceInOut: return first ? (1 - Bounce(1 - 2 * p)) / 2 : Bounce(2 * p - 1) / 2 + 0.5;
    }
    // Reached only for a value outside the switch.
    return p;
}

TEST(EaseTest, EveryKindFollowsItsCurve) {
    for (int k = 0; k < kKinds; ++k)
        for (int i = 0; i <= 200; ++i) {
            float p = static_cast<float>(i) / 200.0f;
            // The margin leaves room for single-precision rounding, which builds up most where
            // sines and powers are multiplied.
            EXPECT_NEAR(Ease::Interpolate(p, Kind(k)), Reference(Kind(k), p), 2e-5)
                << engine::EnumToString(Kind(k)) << " at " << p;
        }
}

TEST(EaseTest, FunctionAndDirectFormGiveTheSameBits) {
    for (int k = 0; k < kKinds; ++k) {
        auto f = Ease::GetFunction(Kind(k));
        ASSERT_TRUE(f);
        for (int i = 0; i <= 1000; ++i) {
            float p = static_cast<float>(i) / 1000.0f;
            // Exact equality on purpose: code may pick either form without shifting an animation
            // by even one rounding step.
            EXPECT_EQ((*f)(p), Ease::Interpolate(p, Kind(k))) << k << " at " << p;
        }
    }
}

TEST(EaseTest, EveryKindMapsZeroToZeroAndOneToOne) {
    for (int k = 0; k < kKinds; ++k) {
        // A small margin, because a rounded pi keeps some sine-based kinds from landing exactly on
        // 0 or 1.
        EXPECT_NEAR(Ease::Interpolate(0.0f, Kind(k)), 0.0f, 1e-6f) << engine::EnumToString(Kind(k));
        EXPECT_NEAR(Ease::Interpolate(1.0f, Kind(k)), 1.0f, 1e-6f) << engine::EnumToString(Kind(k));
    }
    EXPECT_EQ(Ease::Interpolate(0.0f, Type::ExpoIn), 0.0f) << "exact zero, not 2^-10";
    EXPECT_EQ(Ease::Interpolate(1.0f, Type::ExpoOut), 1.0f);
}

struct Sample {
    Type type;
    float p;
    float expected;
};

TEST(EaseTest, KnownValues) {
    // Values that can be worked by hand: CircOut at 0.4 is sqrt(1 - 0.36) = 0.8, SineOut at 1/3 is
    // the sine of 30 degrees, and ExpoIn at 0.5 is 2^-5 = 0.03125.
    const Sample samples[] = {
        {Type::QuadOutIn, 0.25f, 0.125f},     {Type::QuadOutIn, 0.75f, 0.875f},   {Type::QuadOut, 0.5f, 0.75f},
        {Type::CubicOut, 0.5f, 0.875f},       {Type::CubicInOut, 0.25f, 0.0625f}, {Type::QuartInOut, 0.75f, 0.96875f},
        {Type::QuintInOut, 0.25f, 0.015625f}, {Type::SineInOut, 0.5f, 0.5f},      {Type::SineOut, 1.0f / 3.0f, 0.5f},
        {Type::CircOut, 0.4f, 0.8f},          {Type::ExpoIn, 0.5f, 0.03125f},     {Type::ExpoOut, 0.5f, 0.96875f},
        {Type::ExpoInOut, 0.25f, 0.015625f},  {Type::ElastinInOut, 0.5f, 0.5f},   {Type::BackInOut, 0.5f, 0.5f},
        {Type::BounceOut, 0.5f, 0.71875f},    {Type::BounceIn, 0.5f, 0.28125f},   {Type::BounceInOut, 0.5f, 0.5f},
    };
    for (const Sample& s : samples)
        EXPECT_NEAR(Ease::Interpolate(s.p, s.type), s.expected, 1e-6f) << engine::EnumToString(s.type) << " at " << s.p;
}

TEST(EaseTest, BackDipsAndElasticOvershoots) {
    float minIn = 1, minAt = 0, maxOut = 0;
    for (int i = 0; i <= 1000; ++i) {
        float p = static_cast<float>(i) / 1000.0f;
        float v = Ease::Interpolate(p, Type::BackIn);
        // The comma makes both assignments one statement, so the place is updated only together
        // with a new minimum.
        if (v < minIn) minIn = v, minAt = p;
        maxOut = std::max(maxOut, Ease::Interpolate(p, Type::BackOut));
    }
    EXPECT_NEAR(minIn, -0.379f, 0.001f);
    EXPECT_NEAR(minAt, 0.53f, 0.02f);
    // BackOut is BackIn mirrored, so it overshoots 1 by as much as BackIn dips below 0.
    EXPECT_NEAR(maxOut, 1.379f, 0.001f);

    int peaksAboveOne = 0;
    float prev2 = 0, prev = 0;
    for (int i = 0; i <= 2000; ++i) {
        float v = Ease::Interpolate(static_cast<float>(i) / 2000.0f, Type::ElasticOut);
        // The middle of three samples counts as a peak when it is higher than both neighbours. The
        // first two rounds are skipped because prev and prev2 don't yet hold real samples.
        if (i >= 2 && prev > prev2 && prev > v && prev > 1.0f) ++peaksAboveOne;
        prev2 = prev;
        prev = v;
    }
    EXPECT_GE(peaksAboveOne, 2);
}

TEST(EaseTest, BounceArcsMeetAtTheTop) {
    // The float nearest 4/11 and its two neighbours fall around the joint of the first two
    // parabolas, so a gap between them would show in one of the three lines.
    EXPECT_NEAR(Ease::BounceEaseOut(std::nextafter(0.36363637f, 0.0f)), 1.0f, 1e-5f);
    EXPECT_NEAR(Ease::BounceEaseOut(0.36363637f), 1.0f, 1e-5f);
    EXPECT_NEAR(Ease::BounceEaseOut(std::nextafter(0.36363637f, 1.0f)), 1.0f, 1e-5f);
    EXPECT_NEAR(Ease::BounceEaseOut(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Ease::BounceEaseIn(0.0f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Ease::BounceEaseInOut(0.25f), 0.5f * Ease::BounceEaseIn(0.5f));
    EXPECT_FLOAT_EQ(Ease::BounceEaseInOut(0.75f), 0.5f * Ease::BounceEaseOut(0.5f) + 0.5f);
}

TEST(EaseTest, FunctionsAreCachedPerKind) {
    // Compares the handles and not the curves: a second request must return the same object.
    for (int k = 0; k < kKinds; ++k) EXPECT_EQ(Ease::GetFunction(Kind(k)), Ease::GetFunction(Kind(k)));
    EXPECT_NE(Ease::GetFunction(Type::QuadIn), Ease::GetFunction(Type::QuadOut));
}

// The inputs include 1.5, so the fallback must hand back even values beyond the end unchanged.
TEST(EaseTest, UnknownKindsAreTheIdentity) {
    auto linear = Ease::GetFunction(Type::Linear);
    for (int bad : {31, -1, 1000}) {
        auto f = Ease::GetFunction(Kind(bad));
        ASSERT_TRUE(f);
        EXPECT_EQ(f, Ease::GetFunction(Kind(31))) << "one shared identity";
        EXPECT_NE(f, linear) << "a separate object from Linear's";
        for (float p : {0.0f, 0.3f, 0.77f, 1.0f, 1.5f}) {
            EXPECT_EQ((*f)(p), p);
            EXPECT_EQ(Ease::Interpolate(p, Kind(bad)), p);
        }
    }
}

// Progress beyond either end follows the same formula: 2 squared is 4 and -1 cubed is -1. A caller
// that needs the 0 to 1 range must clamp first.
TEST(EaseTest, InputIsNotClamped) {
    EXPECT_FLOAT_EQ(Ease::Interpolate(2.0f, Type::QuadIn), 4.0f);
    EXPECT_FLOAT_EQ(Ease::Interpolate(-1.0f, Type::CubicIn), -1.0f);
}

}  // namespace
