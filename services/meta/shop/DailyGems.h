#pragma once

#include <cstdint>
#include <string>

namespace IAPShop {

// The shop's free daily gems: taken once, then available again after a cooldown. The moment it
// comes back is kept in the engine's preferences under "LastDailyDateKey" in the shop's one
// date form; "NONE" (or nothing stored) means available.
struct DailyGems {
    static constexpr const char* kKey = "LastDailyDateKey";
    static constexpr const char* kNone = "NONE";

    // Whether the reward can be taken at `utcNowMs`. A stored text that is no moment counts as
    // available: a damaged preference must not withhold the reward for good.
    static bool IsAvailable(std::int64_t utcNowMs);
    // Taken at `utcNowMs`: available again `cooldownHours` later (saved at once).
    static void Take(std::int64_t utcNowMs, std::int32_t cooldownHours);
    static std::string Stored();
};

}  // namespace IAPShop
