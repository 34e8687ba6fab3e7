/*
 * Converts between calendar fields and a signed tick count. The constructor clamps its fields and
 * turns them into days plus time of day; the getters split the ticks again on each call, since
 * nothing but ticks and kind is stored. Floored division throughout keeps dates before 1970
 * correct.
 */
#include "framework/core/DateTime.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace Brightwell {

namespace {

// C++ division truncates toward zero, which would put times just before 1970 on the wrong day. For
// positive b this rounds down: FloorDiv(-1, 7) is -1 and FloorMod(-1, 7) is 6.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the well-known era-based
// civil calendar algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls at the very end.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01,
    // which therefore gives 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing, so the last day of a leap year stays in it: day
    // 1460 gives 1459 / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March, so 10 and 11 map to January and February, which get their year back below.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int64_t y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    year = ClampInt(year, 1, 9999);
    month = ClampInt(month, 1, 12);
    // Must follow the year and month clamps: the limit depends on both, and the month indexes a
    // table. 2023-02-31 becomes 2023-02-28.
    day = ClampInt(day, 1, DaysInMonth(year, month));
    hour = ClampInt(hour, 0, 23);
    minute = ClampInt(minute, 0, 59);
    second = ClampInt(second, 0, 59);
    millisecond = ClampInt(millisecond, 0, 999);
    ticks_ = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
             second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

DateTime DateTime::Now() { return FromTicks(engine::Time::LocalNowMs() * TicksPerMillisecond, DateTimeKind::Local); }
DateTime DateTime::UtcNow() { return FromTicks(engine::Time::UtcNowMs() * TicksPerMillisecond, DateTimeKind::Utc); }

int64_t DateTime::TimeOfDayTicks() const { return FloorMod(ticks_, TicksPerDay); }

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(ticks_, TicksPerDay)).year); }
int DateTime::Month() const { return CivilFromDays(FloorDiv(ticks_, TicksPerDay)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(ticks_, TicksPerDay)).day; }
int DateTime::Hour() const { return static_cast<int>(TimeOfDayTicks() / TicksPerHour); }
// Whole minutes since midnight, reduced to the hour: 13:45:10 gives 825 % 60 = 45.
int DateTime::Minute() const { return static_cast<int>(TimeOfDayTicks() / TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDayTicks() / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDayTicks() / TicksPerMillisecond % 1000); }
// 1970-01-01 was a Thursday.
int DateTime::DayOfWeek() const { return static_cast<int>(FloorMod(FloorDiv(ticks_, TicksPerDay) + 4, 7)); }

DateTime DateTime::AddMilliseconds(double ms) const {
    // Whole milliseconds, rounded half away from zero, as calendar arithmetic usually does.
    const double rounded = std::round(ms);
    // The other Add methods taking doubles end here too, so AddSeconds(0.0004) is 0.4 ms and adds
    // nothing.
    return AddTicks(static_cast<int64_t>(rounded) * TicksPerMillisecond);
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

}  // namespace Brightwell
