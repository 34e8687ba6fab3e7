/*
 * Pins the texts that PrefsValueText writes for bools, doubles and dates, and what its parsers
 * accept. A parser answers nullopt for a text it refuses, so the tables pair inputs with a value
 * or nullopt and print the text that fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "framework/prefs/PrefsValueText.h"

using Brightwell::DateTime;
using Brightwell::PrefsValueText;

TEST(SettingsValueText, BoolsAreTrueOrFalseInAnyCase) {
    EXPECT_EQ(PrefsValueText::FormatBool(true), "True");
    EXPECT_EQ(PrefsValueText::FormatBool(false), "False");
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true},      {"false", false},      {" TRUE\t", true},       {"", std::nullopt},
        {"1", std::nullopt}, {"yes", std::nullopt}, {"Truex", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PrefsValueText::ParseBool(text), expected) << text;
}

TEST(SettingsValueText, LongsAreWholeDecimalNumbersInRange) {
    // The long entries are the lowest value, the highest, and the highest plus one, which is
    // refused and not wrapped or clamped. One sign is allowed, two are not.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"0", 0},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt},
        {" +12 ", 12},
        {"+-1", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PrefsValueText::ParseLong(text), expected) << text;
}

TEST(SettingsValueText, DoublesReadBackExactly) {
    // 0.1 has no exact binary form and 5e-324 is the smallest positive double, so lost digits
    // would show as a different value.
    for (double d : {0.1, -2.5, 1e300, 5e-324, 123456789.125, std::numeric_limits<double>::infinity()}) {
        const std::string text = PrefsValueText::FormatDouble(d);
        EXPECT_EQ(PrefsValueText::ParseDouble(text), d) << text;
    }
    // NaN is not equal to itself, so the loop above cannot check it.
    EXPECT_TRUE(std::isnan(*PrefsValueText::ParseDouble(PrefsValueText::FormatDouble(std::nan("")))));
    // 1e999 is beyond the largest double, about 1.8e308, and is refused instead of becoming
    // infinity.
    for (const char* bad : {"1,5", "", "1e999", "abc", "1.5.2", "0x1p3"})
        EXPECT_EQ(PrefsValueText::ParseDouble(bad), std::nullopt) << bad;
}

TEST(SettingsValueText, DatesHaveOneInvariantFormAndNoFieldIsClamped) {
    EXPECT_EQ(PrefsValueText::FormatDateTime(DateTime(7, 1, 2, 3, 4, 5)), "0007-01-02 03:04:05");
    EXPECT_EQ(PrefsValueText::ParseDateTime("2024-02-29 23:59:59"), DateTime(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(PrefsValueText::ParseDateTime("0001-01-01 00:00:00"), PrefsValueText::MinDateTime());
    // Seven digits of fraction are accepted and cut to milliseconds, so .1234567 gives 123; eight
    // digits are refused below.
    EXPECT_EQ(PrefsValueText::ParseDateTime("2024-02-29T23:59:59.1234567"), DateTime(2024, 2, 29, 23, 59, 59, 123));
    for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01 00:60:00",
                            "0000-01-01 00:00:00", "2024-1-01 00:00:00", "2024-01-01 00:00:00.",
                            "2024-01-01 00:00:00.12345678", "2024-01-01", "01/01/2024 00:00:00", ""})
        EXPECT_EQ(PrefsValueText::ParseDateTime(bad), std::nullopt) << bad;
}
