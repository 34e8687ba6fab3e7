#pragma once

#include <cstdint>
#include <string>

namespace Brightwell {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day in 100-nanosecond ticks counted from 1970-01-01 00:00:00
// of its own kind (local times count from local midnight of that day, not from UTC). The kind
// is a label only: arithmetic and differences never convert between kinds.
class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    // 1970-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    // Out-of-range components are clamped (month 1..12, day 1..days in the month, and so on).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime FromTicks(int64_t ticksSince1970, DateTimeKind kind = DateTimeKind::Unspecified) {
        DateTime d;
        d.ticks_ = ticksSince1970;
        d.kind_ = kind;
        return d;
    }
    // Local and universal time now, from the current world's wall clock (injectable in tests).
    static DateTime Now();
    static DateTime UtcNow();

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return FromTicks(ticks_ - TimeOfDayTicks(), kind_); }
    int64_t TimeOfDayTicks() const;

    DateTime AddTicks(int64_t ticks) const { return FromTicks(ticks_ + ticks, kind_); }
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000.0); }
    DateTime AddMinutes(double minutes) const { return AddMilliseconds(minutes * 60'000.0); }
    DateTime AddHours(double hours) const { return AddMilliseconds(hours * 3'600'000.0); }
    DateTime AddDays(double days) const { return AddMilliseconds(days * 86'400'000.0); }

    // Seconds from `earlier` to this one, kinds ignored.
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TicksPerSecond);
    }

    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // "2024-03-05 13:45:10".
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Brightwell
