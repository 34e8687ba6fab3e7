#pragma once

#include "framework/core/DateTime.h"

namespace Brightwell {

// Time stamps in seconds counted from 1970-01-01 00:00:00 on the device's local clock (not
// UTC): a daily reward turns over at local midnight. "Now" is the current world's wall clock.
class TimeUtils {
public:
    static constexpr DateTime DEFAULT_DATE_UNIX = DateTime::FromTicks(0, DateTimeKind::Unspecified);

    static double GetCurrentUnixTimestamp();
    static double GetCurrentUnixTimestampWithExtraTime(int weeks, int days, int hours, int minutes, int seconds);
    // Today's local midnight, keeping the fraction of the current second.
    static double GetCurrentDayUnixTimestamp();
    // Seconds from 1970-01-01 of the date-time's own kind.
    static double GetUnixTimestampFromDateTime(const DateTime& dateTime);
    static DateTime GetDateTimeFromUnixTime(double seconds);
};

}  // namespace Brightwell

using Brightwell::TimeUtils;
