#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/meta/IWeeklyPass.h"

namespace IAPShop {

// The weekly pass, obtained with videos on the shop page: it lasts `Day` days from the moment
// it is obtained, gives 5 gems at once and 5 more on each calendar day it is claimed, and the
// endless hoverboard. Its state is kept in the bridge's preference cache: the expiry under
// "WEEK_DAY" (a UTC moment) and the day of the last claim under "WEEK_Gem" (the player's local
// date), both in the shop's one date form. One in the game scene.
class WeekManager final : public engine::Component, public Brightwell::IWeeklyPass {
public:
    static constexpr const char* PrefsDayName = "WEEK_DAY";
    static constexpr const char* PrefsGemName = "WEEK_Gem";
    // The shop page's hoverboard switch (1 on, 0 off).
    static constexpr const char* PrefsRideName = "WEEK_RIDE";
    static constexpr std::int32_t kGems = 5;

    std::int32_t Day = 7;

    template <class V>
    void Fields(V& v) {
        v("Day", Day);
    }

    static WeekManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    bool WeekPurchase() override;
    bool InfiniteHoverboard() override;

    std::string WeekString() const;
    // The expiry in UTC milliseconds; the earliest moment when the pass was never obtained or
    // its text does not read.
    std::int64_t WeekDateTimeMax();
    void SetWeekDateTimeMax(std::int64_t utcMs);
    // Expiry − now, in milliseconds, and its whole days.
    std::int64_t WeekTimeMs();
    std::int32_t WeekTimeDay();
    std::string WeekGemTime() const;
    void SetWeekGemTime(const std::string& day);
    // Today's gems were claimed.
    bool WeekGemState() const;

    // Obtains the pass: 5 gems, the endless hoverboard, the expiry `Day` days from now.
    void Buy();
    // Today's 5 gems while the pass lasts; false (nothing given) when they were claimed today or
    // the pass is not active.
    bool ClaimTodaysGems();

    bool InfiniteRide() const;
    void SetInfiniteRide(bool on);

private:
    std::optional<std::int64_t> weekDateTime_;
};

}  // namespace IAPShop
