/*
 * Converts settings to text and back for the preferences, using fixed character sets and formats
 * so that the device's locale has no influence. Each parser trims the text, reads it strictly to
 * its end and gives nullopt for anything left over or out of range. The formatters produce text
 * that the matching parser accepts, and a change to one side must keep that true for values
 * already stored.
 */
#include "framework/prefs/PrefsValueText.h"

#include <charconv>
#include <system_error>

#include <fmt/format.h>

namespace Brightwell {

namespace {

// A fixed set, because std::isspace depends on the C locale and is undefined for negative char
// values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text without copying; text made only of white space becomes
// empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, which is enough for "true" and "false" and does not vary with the
// locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly `count` digits at `pos`.
bool ReadDigits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (!IsDigit(c)) return false;
        // Callers here ask for at most seven digits, so the largest result is 9999999 and an int
        // cannot overflow.
        v = v * 10 + (c - '0');
    }
    // Written only on success, so a failed read leaves the caller's variable untouched.
    out = v;
    return true;
}

// 2000 is a leap year through the 400 rule, 1900 is not, and 2024 is through the 4 rule.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::string PrefsValueText::FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<bool> PrefsValueText::ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::string PrefsValueText::FormatLong(std::int64_t value) { return fmt::format("{}", value); }

std::optional<std::int64_t> PrefsValueText::ParseLong(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but not a plus; a plus followed by another sign is no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this, "+-5" would lose its plus and be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end refuses trailing characters such as "12a"; the error code covers text
    // without digits and numbers beyond 64 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string PrefsValueText::FormatDouble(double value) { return fmt::format("{}", value); }

std::optional<double> PrefsValueText::ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    // from_chars expects a decimal point whatever the locale. For "0,5" it stops after the 0, and
    // the end check then refuses the text.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range is no value: from_chars leaves `value` alone then.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The zero padding matters: year 1 becomes "0001", which keeps the text at the 19 characters and
// fixed positions that ParseDateTime relies on.
std::string PrefsValueText::FormatDateTime(const DateTime& value) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", value.Year(), value.Month(), value.Day(), value.Hour(),
                       value.Minute(), value.Second());
}

std::optional<DateTime> PrefsValueText::ParseDateTime(std::string_view text) {
    text = Trim(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The shortest valid form has 19 characters, so the fixed positions up to 18 exist once this
    // has passed.
    if (text.size() < 19) return std::nullopt;
    if (!ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) || text[7] != '-' ||
        !ReadDigits(text, 8, 2, day) || (text[10] != ' ' && text[10] != 'T') || !ReadDigits(text, 11, 2, hour) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    int millisecond = 0;
    if (text.size() > 19) {
        // Position 19 holds the dot, so the digits start at 20. A text ending in the dot gives 0
        // digits and is refused.
        const size_t digits = text.size() - 20;
        if (text[19] != '.' || digits < 1 || digits > 7) return std::nullopt;
        int fraction = 0;
        if (!ReadDigits(text, 20, digits, fraction)) return std::nullopt;
        // Down to whole milliseconds: the dates only need the second.
        for (size_t i = digits; i < 3; ++i) fraction *= 10;
        // Only one of the two loops runs: ".5" has one digit and becomes 500, while ".1234567" is
        // divided by ten four times and becomes 123.
        for (size_t i = 3; i < digits; ++i) fraction /= 10;
        millisecond = fraction;
    }
    // The month is checked before DaysInMonth uses it as an index. Lower bounds for the time
    // fields are not needed, because ReadDigits accepts no sign. 2023-02-29 is refused, and so is
    // a second of 60.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return DateTime(year, month, day, hour, minute, second, millisecond);
}

DateTime PrefsValueText::MinDateTime() { return DateTime(1, 1, 1); }

}  // namespace Brightwell
