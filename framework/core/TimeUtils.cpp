/*
 * Converts between date-times and seconds counted from tick 0, with helpers for now, now plus an
 * offset, and the start of today.
 */
#include "framework/core/TimeUtils.h"

namespace Brightwell {

double TimeUtils::GetCurrentUnixTimestamp() { return DateTime::Now().SecondsSince(DEFAULT_DATE_UNIX); }

double TimeUtils::GetCurrentUnixTimestampWithExtraTime(int weeks, int days, int hours, int minutes, int seconds) {
    // Summed in 64 bits: 30,000 days alone is 2,592,000,000 seconds, past the 32-bit range.
    const int64_t extraSeconds =
        (int64_t{7} * weeks + days) * 86'400 + int64_t{hours} * 3'600 + int64_t{minutes} * 60 + seconds;
    return DateTime::Now().AddTicks(extraSeconds * DateTime::TicksPerSecond).SecondsSince(DEFAULT_DATE_UNIX);
}

double TimeUtils::GetCurrentDayUnixTimestamp() {
    const DateTime now = DateTime::Now();
    const int64_t ofDay = now.TimeOfDayTicks();
    // At 13:05:07.25 this is 13:05:07 in ticks, so the subtraction below leaves 00:00:00.25.
    const int64_t wholeSeconds = ofDay - ofDay % DateTime::TicksPerSecond;
    return now.AddTicks(-wholeSeconds).SecondsSince(DEFAULT_DATE_UNIX);
}

double TimeUtils::GetUnixTimestampFromDateTime(const DateTime& dateTime) {
    return dateTime.SecondsSince(DateTime::FromTicks(0, dateTime.Kind()));
}

DateTime TimeUtils::GetDateTimeFromUnixTime(double seconds) { return DEFAULT_DATE_UNIX.AddSeconds(seconds); }

}  // namespace Brightwell
