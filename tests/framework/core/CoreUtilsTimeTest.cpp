/*
 * Checks the conversions between local date-times and timestamps in seconds. Tests about the
 * present build a world with a fixed wall clock, so "now" is an exact, chosen moment, while the
 * round-trip test converts given dates and needs no clock. Expected values come from tick counts
 * divided by 1e7, the ticks in one second. The timestamps follow the local time on the clock, not
 * UTC.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/DateTime.h"
#include "framework/core/TimeUtils.h"

using namespace Brightwell;

namespace {

constexpr int64_t kMsPerTick = DateTime::TicksPerMillisecond;

// A world whose wall clock reads the given local time at the given offset from UTC.
struct ClockAt {
    // Takes the offset away to find the UTC time the clock stores: 13:45:10.250 local at two hours
    // ahead becomes 11:45:10.250 UTC. The offset is passed along too, so local time can be
    // rebuilt.
    ClockAt(const DateTime& local, int32_t offsetSeconds) {
        const int64_t localMs = local.Ticks() / kMsPerTick;
        const int64_t utcMs = localMs - int64_t{offsetSeconds} * 1000;
        world.SetClock(std::make_shared<engine::FixedWallClock>(utcMs, offsetSeconds));
    }
    engine::World world;
};

TEST(CoreUtilsTimeTest, DayTimestampIsLocalMidnightKeepingTheFractionOfTheSecond) {
    struct Case {
        DateTime local;
        DateTime midnight;
        int32_t offset;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 5, 13, 45, 10, 250), DateTime(2024, 3, 5), 2 * 3600},
        {DateTime(2024, 3, 5, 0, 30, 0, 0), DateTime(2024, 3, 5), -5 * 3600},  // still the 4th in UTC
        {DateTime(1969, 12, 31, 13, 45, 10, 250), DateTime(1969, 12, 31), 0},  // before the epoch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.ToString());
        ClockAt clock(c.local, c.offset);
        // Only hours, minutes and whole seconds are dropped: at 13:45:10.250 the day's timestamp
        // is midnight plus 0.25 seconds.
        const double fraction = c.local.Millisecond() / 1000.0;
        EXPECT_DOUBLE_EQ(TimeUtils::GetCurrentDayUnixTimestamp(), c.midnight.Ticks() / 1e7 + fraction);
        EXPECT_DOUBLE_EQ(TimeUtils::GetCurrentUnixTimestamp(), c.local.Ticks() / 1e7);
    }
}

TEST(CoreUtilsTimeTest, ExtraTimeAddsWeeksDaysHoursMinutesAndSeconds) {
    ClockAt clock(DateTime(2024, 2, 28, 23, 0, 0), 3600);
    const double now = TimeUtils::GetCurrentUnixTimestamp();
    // One week and one day make 8 * 86400 seconds, and one hour, one minute and one second make
    // 3661. Starting late on 28 February, the sum also crosses a leap day.
    EXPECT_DOUBLE_EQ(TimeUtils::GetCurrentUnixTimestampWithExtraTime(1, 1, 1, 1, 1), now + 8 * 86400 + 3661);
    // Negative amounts count backwards.
    EXPECT_DOUBLE_EQ(TimeUtils::GetCurrentUnixTimestampWithExtraTime(0, -1, 0, 0, 0), now - 86400);
}

TEST(CoreUtilsTimeTest, DateTimesRoundTripThroughTimestamps) {
    // The added half second must survive as 500 milliseconds, and come back as 0.5 in the reverse
    // conversion below.
    const DateTime leap = TimeUtils::GetDateTimeFromUnixTime(DateTime(2024, 2, 29, 12, 0, 0).Ticks() / 1e7 + 0.5);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 12);
    EXPECT_EQ(leap.Millisecond(), 500);
    EXPECT_DOUBLE_EQ(TimeUtils::GetUnixTimestampFromDateTime(leap), DateTime(2024, 2, 29, 12).Ticks() / 1e7 + 0.5);
    EXPECT_DOUBLE_EQ(TimeUtils::GetUnixTimestampFromDateTime(TimeUtils::DEFAULT_DATE_UNIX), 0.0);
    // A local date-time counts from the local epoch of its own kind.
    EXPECT_DOUBLE_EQ(TimeUtils::GetUnixTimestampFromDateTime(DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Local)),
                     86400.0);
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), 4);  // a Thursday
    // One second before the epoch: a conversion that cut towards zero, not downwards, would land
    // in 1970.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).Year(), 1969);
    EXPECT_EQ(DateTime(2023, 2, 31).Day(), 28);  // clamped to the month
}

}  // namespace
