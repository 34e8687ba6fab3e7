#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/DateTime.h"

namespace Brightwell {

// The text forms of the settings that the stored preferences keep as text. Every form is
// independent of the device's locale (no decimal commas, no month names, no digit grouping),
// so a value written under one locale reads back unchanged under any other.
class PrefsValueText {
public:
    // "True" / "False". Reading also takes any letter case and surrounding white space.
    static std::string FormatBool(bool value);
    static std::optional<bool> ParseBool(std::string_view text);

    // Plain decimal; reading takes an optional sign and surrounding white space.
    static std::string FormatLong(std::int64_t value);
    static std::optional<std::int64_t> ParseLong(std::string_view text);

    // The shortest text that reads back to the same double ("0.1", "1e+300", "inf", "nan").
    static std::string FormatDouble(double value);
    static std::optional<double> ParseDouble(std::string_view text);

    // "yyyy-MM-dd HH:mm:ss", to the second. Reading also takes a "T" between date and time
    // and up to seven digits of a second's fraction; a field out of its calendar range is not
    // a date (nothing is clamped).
    static std::string FormatDateTime(const DateTime& value);
    static std::optional<DateTime> ParseDateTime(std::string_view text);

    // 0001-01-01 00:00:00: what a date text that does not parse reads as.
    static DateTime MinDateTime();
};

}  // namespace Brightwell
