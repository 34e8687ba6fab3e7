/*
 * Tests the value pairs used as ranges, their arithmetic and the text they produce. Range draws
 * run from fixed seeds and are checked against their ends, which integers and floats may reach but
 * doubles stay below at the top. Clamping and division are checked across the pair types, and a
 * zero divisor has to throw whichever component holds it. The text tests swap in another global
 * locale and then go through the rounding rules case by case.
 */
#include <gtest/gtest.h>

#include <locale>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "framework/core/DuoDouble.h"
#include "framework/core/DuoFloat.h"
#include "framework/core/DuoInt.h"
#include "framework/core/DuoVector3.h"
#include "framework/core/InvariantFormat.h"

using namespace Brightwell;

namespace {

TEST(CoreUtilsValueTest, DuoIntRangeIncludesBothEndsAndNothingPast) {
    engine::Random::InitState(7);
    std::set<int> seen;
    // With 400 draws over three values, both ends are practically sure to turn up, and a value
    // outside the range would show in the set.
    for (int i = 0; i < 400; ++i) seen.insert(DuoInt(2, 4).RandomBetween());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(DuoInt(5).RandomBetween(), 5);
    // No overflow at the top of the int range.
    const int top = DuoInt(2147483646, 2147483647).RandomBetween();
    // An inclusive draw often adds one to the upper end, which does not fit an int at 2147483647.
    // A wrapped result would fall below this bound.
    EXPECT_GE(top, 2147483646);
}

TEST(CoreUtilsValueTest, RangesStayBetweenTheirEnds) {
    engine::Random::InitState(11);
    // The double range has a seed of its own, set apart from the engine's generator.
    DuoDouble::SeedRandom(3);
    for (int i = 0; i < 200; ++i) {
        const float f = DuoFloat(2, 4).RandomBetween();
        EXPECT_TRUE(f >= 2 && f <= 4) << f;
        const double d = DuoDouble(10, 20).RandomBetween();
        EXPECT_TRUE(d >= 10 && d < 20) << d;
        // The first three numbers are one corner and the last three the other. Both z values are
        // 5, so z must come out as exactly 5.
        const engine::Vector3 v = DuoVector3(0, -1, 5, 1, 1, 5).RandomBetween();
        EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= -1 && v.y <= 1 && v.z == 5);
    }
    EXPECT_EQ(DuoFloat(4).RandomBetween(), 4.0f);
}

TEST(CoreUtilsValueTest, ClampGivesFirstBelowElseAtMostSecond) {
    struct Case {
        int value, expected;
    };
    // Below the first value gives the first, otherwise the smaller of the value and the second: 3
    // becomes 10, 15 stays, 99 becomes 20.
    for (const Case& c : {Case{3, 10}, Case{10, 10}, Case{15, 15}, Case{20, 20}, Case{99, 20}}) {
        EXPECT_EQ(DuoInt(10, 20).Clamp(c.value), c.expected) << c.value;
        EXPECT_EQ(DuoFloat(10, 20).Clamp(static_cast<float>(c.value)), static_cast<float>(c.expected)) << c.value;
        EXPECT_EQ(DuoDouble(10, 20).Clamp(c.value), c.expected) << c.value;
    }
}

TEST(CoreUtilsValueTest, ComponentWiseArithmeticRefusesZeroDivisors) {
    EXPECT_EQ(DuoInt(6, 8) * DuoInt(2, 3), DuoInt(12, 24));
    // Integer division cuts towards zero, so -9 / 2 is -4 and not -5.
    EXPECT_EQ(DuoInt(7, -9) / DuoInt(2, 2), DuoInt(3, -4));
    EXPECT_EQ(DuoFloat(1, 9) / DuoFloat(2, 3), DuoFloat(0.5f, 3));
    EXPECT_THROW(DuoInt(1, 1) / DuoInt(1, 0), std::domain_error);
    EXPECT_THROW(DuoFloat(1, 1) / DuoFloat(0, 1), std::domain_error);
    EXPECT_THROW(DuoDouble(1, 1) / DuoDouble(1, 0), std::domain_error);
    EXPECT_THROW(DuoVector3(1, 1, 1) / DuoVector3(1, 1, 1, 1, 0, 1), std::domain_error);
    const engine::Vector2 v = DuoFloat(1, 2);
    EXPECT_EQ(v, engine::Vector2(1, 2));
    const Vector2Int vi = DuoInt(3, 4);
    EXPECT_EQ(vi, Vector2Int(3, 4));
    EXPECT_EQ(DuoInt(Vector2Int(5, 6)), DuoInt(5, 6));
}

// A C++ locale that writes decimal commas, as many devices do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: text that followed this locale would show 1234567.9 as 1.234.567,9.
    std::string do_grouping() const override { return "\3"; }
};

TEST(CoreUtilsValueTest, TextFormsUseOneDecimalAndAFullStopEverywhere) {
    // The locale takes ownership of the new facet and deletes it with its last copy. The old
    // global locale is kept because the change affects the whole process and has to be undone at
    // the end.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(DuoFloat(1.24f, 3).ToString(), "(1.2, 3.0)");
    EXPECT_EQ(DuoInt(2, -4).ToString(), "(2, -4)");
    EXPECT_EQ(DuoVector3(1, 2.25f, -3, 4, 5, 6000.04f).ToString(), "[(1.0, 2.3, -3.0), (4.0, 5.0, 6000.0)]");
    // A small negative that rounds to zero loses its minus sign.
    EXPECT_EQ(DuoDouble(1234567.89, -0.04).ToString(), "(1234567.9, 0.0)");
    std::locale::global(previous);
}

TEST(CoreUtilsValueTest, OneDecimalRoundsHalfAwayFromZeroAfterCuttingToSignificantDigits) {
    struct Case {
        double value;
        int digits;
        const char* expected;
    };
    // The value is first cut to the given significant digits, then rounded to one decimal. At 7
    // digits the float 123456789 becomes 123456800, while 15 digits keep 16777217 whole. Rounding
    // may carry into a new digit, as 9.96 does to 10.0.
    const Case cases[] = {
        {0.25, 15, "0.3"},
        {-0.25, 15, "-0.3"},
        {0.15, 15, "0.2"},  // 0.1499999... is 0.15 at 15 digits
        {0.15f, 7, "0.2"},
        {9.96, 15, "10.0"},
        {99.95, 15, "100.0"},
        {0, 7, "0.0"},
        {-0.0, 7, "0.0"},
        {1e-9, 15, "0.0"},
        {0.05, 15, "0.1"},
        {123456789.0f, 7, "123456800.0"},
        {16777217.0, 15, "16777217.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(InvariantFormat::OneDecimal(c.value, c.digits), c.expected) << c.value;
}

}  // namespace
