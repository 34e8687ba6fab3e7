/*
 * Converts between milliseconds since 1970 and the shop's stored texts by way of `DateTime` ticks.
 */
#include "services/meta/shop/ShopDates.h"

#include <fmt/format.h>

#include "framework/core/DateTime.h"
#include "services/meta/store/StarterDiscount.h"

namespace IAPShop {

namespace {

using Brightwell::DateTime;
using OrielGames::Internal::MetaSystems::StarterDiscount;

DateTime At(std::int64_t ms) { return DateTime::FromTicks(ms * DateTime::TicksPerMillisecond); }

}  // namespace

std::string InstantText(std::int64_t utcMs) { return StarterDiscount::ToInvariantText(At(utcMs)); }

std::optional<std::int64_t> ParseInstant(std::string_view text) {
    DateTime parsed;
    if (!StarterDiscount::TryParseInvariant(std::string(text), parsed)) return std::nullopt;
    // Whole division drops what is finer than a millisecond: a fraction of .1234567 comes back as
    // .123.
    return parsed.Ticks() / DateTime::TicksPerMillisecond;
}

std::string DayText(std::int64_t localMs) {
    // No time zone is applied here, so the caller must pass a moment already shifted to local
    // time.
    const DateTime day = At(localMs);
    return fmt::format("{:04}-{:02}-{:02}", day.Year(), day.Month(), day.Day());
}

}  // namespace IAPShop
