/*
 * Keeps the end of the starter discount and works out the full price shown beside a discounted
 * one. The end is read from storage on first use and then served from memory until Forget() clears
 * it. SetStarterTimeNow() writes memory and storage together, through the same text form that
 * TryParseInvariant() reads back.
 */
#include "services/meta/store/StarterDiscount.h"

#include <fmt/format.h>

#include <cmath>
#include <regex>

#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/core/ProcessState.h"

namespace OrielGames::Internal::MetaSystems {

using Brightwell::DateTime;

namespace {

DateTime starterTimeNow = StarterDiscount::MinValue();
// True once starterTimeNow holds this run's answer, even when that answer is MinValue(), so a
// missing entry is not looked up again.
bool starterTime = false;

void Forget() {
    starterTimeNow = StarterDiscount::MinValue();
    starterTime = false;
}
const bool kStateRegistered = engine::ProcessState::Register("StarterDiscount", &Forget);

// Reads exactly `n` ASCII digits at `at`.
bool Digits(const std::string& text, std::size_t at, std::size_t n, int& out) {
    if (at + n > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::string StarterDiscount::ToInvariantText(DateTime time) {
    // The ticks left over within the second, printed as seven digits so that parsing can add them
    // back as ticks without loss.
    const std::int64_t fraction = time.TimeOfDayTicks() % DateTime::TicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", time.Year(), time.Month(), time.Day(), time.Hour(),
                       time.Minute(), time.Second(), fraction);
}

bool StarterDiscount::TryParseInvariant(const std::string& text, DateTime& out) {
    // yyyy-MM-ddTHH:mm:ss.fffffff, nothing more and nothing less.
    if (text.size() != 27) return false;
    using Brightwell::DateTimeKind;
    int year, month, day, hour, minute, second, fraction;
    // The length check above keeps these fixed positions inside the text, and the signs between
    // the digit groups must match exactly.
    if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
        !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second) || text[19] != '.' ||
        !Digits(text, 20, 7, fraction))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return false;
    const DateTime date(year, month, day, hour, minute, second, 0, Brightwell::DateTimeKind::Local);
    if (date.Day() != day) return false;  // the 31st of a short month
    out = date.AddTicks(fraction);
    return true;
}

DateTime StarterDiscount::StarterTimeNow() {
    if (!starterTime) {
        DateTime parsed;
        // A missing or unreadable entry becomes MinValue(), which lies before now, so
        // StarterDiscounts() answers false.
        starterTimeNow = TryParseInvariant(KpPlayerPrefs::GetStr(kPrefsKey, ""), parsed) ? parsed : MinValue();
        starterTime = true;
    }
    return starterTimeNow;
}

void StarterDiscount::SetStarterTimeNow(DateTime end) {
    // Any stored text blocks a new end, even one that does not parse; the remembered end then
    // stays as it was.
    if (!KpPlayerPrefs::GetStr(kPrefsKey, "").empty()) return;
    starterTimeNow = end;
    starterTime = true;
    KpPlayerPrefs::SetStr(kPrefsKey, ToInvariantText(end));
}

bool StarterDiscount::StarterDiscounts() { return StarterTimeNow() > DateTime::Now(); }

void StarterDiscount::ResetState() { Forget(); }

std::string GetOriginalPriceString(float discount, float discountedPrice, const std::string& priceString) {
    // A number is digits with the separators and spaces between them, never a bare space: a
    // price text's other spaces and words stay as they are.
    static const std::regex number("([0-9](?:[0-9,\\.\\s]*[0-9])?)");
    if (!std::regex_search(priceString, number)) return {};
    // A price of 4.99 at a discount of 50 gives 499 / 50 = 9.98. The discount must stay below 100,
    // or the divisor is no longer positive.
    const float full = discountedPrice * 100.0f / (100.0f - discount);
    // Fixed "." and "," whatever the device's language: the same text on every phone.
    std::string digits = fmt::format("{:.2f}", std::fabs(full));
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567
        // becomes 1,234,567. The sign is added later, so it cannot upset the count.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    std::string decimals = digits.substr(point + 1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    std::string text = (full < 0 ? "-" : "") + grouped + (decimals.empty() ? "" : "." + decimals);
    // The new text has no "$", which std::regex_replace would treat specially, so it goes in
    // literally for each number found.
    return std::regex_replace(priceString, number, text);
}

}  // namespace OrielGames::Internal::MetaSystems
