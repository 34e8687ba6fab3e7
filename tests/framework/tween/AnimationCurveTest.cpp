/*
 * Pins down how a curve of keys is evaluated: between keys, outside them, and with unusual keys or
 * infinite tangents. Curves come from the factory functions, from key lists, from AddKey or from
 * JSON, and are then sampled with Evaluate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/AnimationCurve.h"
#include "engine/reflect/FieldReader.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

TEST(AnimationCurveTest, LinearAndFlatEndedCurves) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // At s = 0.25 this is 3 x 0.0625 - 2 x 0.015625 = 0.15625; a straight line would give 0.25.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f) << "3s^2 - 2s^3";
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7.0f);
}

TEST(AnimationCurveTest, HoldsItsEndValuesOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_EQ(c.Evaluate(-5), 2.0f);
    EXPECT_EQ(c.Evaluate(1), 2.0f);
    EXPECT_EQ(c.Evaluate(3), 6.0f);
    EXPECT_EQ(c.Evaluate(100), 6.0f);
    EXPECT_EQ(c.LastKeyTime(), 3.0f);
}

// An empty curve gives 0, and a single key gives its value at any time.
TEST(AnimationCurveTest, DegenerateCurvesAreSafe) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve().LastKeyTime(), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.5f, 3, 0, 0}}).Evaluate(10), 3.0f);
    // Two keys at one time, and keys out of order: no division by zero, a value from the keys.
    AnimationCurve same({{1, 1, 0, 0}, {1, 5, 0, 0}, {2, 9, 0, 0}});
    float v = same.Evaluate(1.0f);
    EXPECT_TRUE(v == 1.0f || v == 5.0f);
    AnimationCurve unordered({{2, 0, 0, 0}, {0, 1, 0, 0}, {1, 2, 0, 0}});
    EXPECT_TRUE(std::isfinite(unordered.Evaluate(0.5f)));
}

TEST(AnimationCurveTest, InfiniteTangentsMakeSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    // The value stays 1 right up to the second key and jumps to 5 exactly on it, with no blend in
    // between.
    AnimationCurve step({{0, 1, 0, inf}, {1, 5, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    // The returned index is the place after sorting: time 1 lands between 0 and 2.
    EXPECT_EQ(c.AddKey(1, 10), 1);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c.keys[0].time, 0.0f);
    EXPECT_EQ(c.keys[2].time, 2.0f);
}

TEST(AnimationCurveTest, ReadsFromJson) {
    auto json = nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 0, "outTangent": 2},
                                                    {"time": 1, "value": 2, "inTangent": 2}]})");
    engine::LoadContext ctx("curve.json", false);
    AnimationCurve c;
    engine::field_detail::ReadRecord(json, c, "", ctx);
    ASSERT_FALSE(ctx.Failed()) << ctx.Error();
    ASSERT_EQ(c.Length(), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);

    // A fresh context, so that the failure can only come from this read, where the time is a
    // string.
    engine::LoadContext bad("curve.json", false);
    auto wrong = nlohmann::json::parse(R"({"keys": [{"time": "soon"}]})");
    engine::field_detail::ReadRecord(wrong, c, "", bad);
    EXPECT_TRUE(bad.Failed());
}

}  // namespace
