/*
 * Keeps the cooldown of the free gems as one stored text: `Take` writes the moment it ends, and
 * `IsAvailable` compares the clock with it.
 */
#include "services/meta/shop/DailyGems.h"

#include "engine/storage/Prefs.h"
#include "services/meta/shop/ShopDates.h"

namespace IAPShop {

std::string DailyGems::Stored() { return engine::Prefs::GetString(kKey, kNone); }

bool DailyGems::IsAvailable(std::int64_t utcNowMs) {
    const std::string stored = Stored();
    if (stored == kNone) return true;
    const auto from = ParseInstant(stored);
    return !from || utcNowMs > *from;
}

void DailyGems::Take(std::int64_t utcNowMs, std::int32_t cooldownHours) {
    // Widened before multiplying, because 600 hours in milliseconds already exceed 32 bits.
    engine::Prefs::SetString(kKey, InstantText(utcNowMs + static_cast<std::int64_t>(cooldownHours) * 3600'000));
    engine::Prefs::Save();
}

}  // namespace IAPShop
