#pragma once

#include <cstdint>

namespace Brightwell {

// A local date and time stored in an invariant form: the local wall-clock reading in
// milliseconds since 1970-01-01 00:00 (of that same local clock) plus the UTC offset in force
// then, so the moment itself is known too. Never locale text.
struct SaveDateTime {
    // 0001-01-01 00:00: the date of a save that was never flushed.
    static constexpr std::int64_t kMinLocalMs = -62135596800000;

    std::int64_t localMs = kMinLocalMs;
    std::int32_t utcOffsetSeconds = 0;

    std::int64_t UtcMs() const { return localMs - static_cast<std::int64_t>(utcOffsetSeconds) * 1000; }
    bool IsMin() const { return localMs == kMinLocalMs; }

    // From the current world's wall clock (the system clock when no world exists).
    static SaveDateTime Now();

    bool operator==(const SaveDateTime&) const = default;

    template <class V>
    void Fields(V& v) {
        v("localMs", localMs);
        v("utcOffsetSeconds", utcOffsetSeconds);
    }
};

}  // namespace Brightwell
