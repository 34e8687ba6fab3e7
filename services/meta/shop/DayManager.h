#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "framework/core/DateTime.h"

namespace IAPShop {

// Counts the calendar days since the game was first started, for day- and week-based offers.
// The first day is stored once, as the ticks (100 ns since 0001-01-01) of that day's local
// midnight, in the engine preference "DayManager_FirstLaunch_Time", and read back on every
// start. One for the whole run: the one placed in a scene, or one made on first use.
class DayManager final : public engine::Component {
public:
    static constexpr const char* kFirstLaunchKey = "DayManager_FirstLaunch_Time";

    // A developer start may pretend this many days have passed.
    bool forceDaySinceFirstLaunch = false;
    std::int32_t daysSinceFirstLaunch = 0;

    template <class V>
    void Fields(V& v) {
        v("forceDaySinceFirstLaunch", forceDaySinceFirstLaunch);
        v("daysSinceFirstLaunch", daysSinceFirstLaunch);
    }

    // The placed one, or a new one kept across scene changes; null without a world.
    static DayManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Local midnight of the first day, in local milliseconds since the epoch.
    std::int64_t FirstLaunchTime();
    std::int32_t ElapsedDaysSinceFirstLaunch();
    std::int32_t TotalDays() { return ElapsedDaysSinceFirstLaunch() + 1; }
    std::int32_t CurrentWeek() { return ElapsedDaysSinceFirstLaunch() / 7 + 1; }
    std::int32_t CurrentDay() { return ElapsedDaysSinceFirstLaunch() % 7 + 1; }

private:
    bool loaded_ = false;
    Brightwell::DateTime firstLaunch_;  // local midnight of the first day
};

}  // namespace IAPShop
