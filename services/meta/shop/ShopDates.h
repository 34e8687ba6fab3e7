#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace IAPShop {

// The shop's stored moments, in the store's one form whatever the device's language: a UTC
// instant as "2026-12-28T10:00:00.0000000" (the starter discount's form), a calendar day as
// "2026-12-28". A text written on one device reads back the same on any other, so a change of
// language cannot lose a cooldown or a pass.
std::string InstantText(std::int64_t utcMs);
// The instant of such a text; none when it does not parse (an empty or foreign text).
std::optional<std::int64_t> ParseInstant(std::string_view text);
// The calendar day (the player's local date) of a local-time moment.
std::string DayText(std::int64_t localMs);

}  // namespace IAPShop
