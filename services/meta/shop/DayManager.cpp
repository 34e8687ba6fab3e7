/*
 * Turns the stored first day and today's local date into a count of elapsed days, from which the
 * week and day numbers follow. `FirstLaunchTime` reads the preference once, or stores today when
 * the text cannot be used, and keeps the day in `firstLaunch_`. The day count calls it first,
 * since it subtracts that field. `Awake` claims the shared instance pointer and `OnDestroy` gives
 * it up.
 */
#include "services/meta/shop/DayManager.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/core/DateTime.h"
#include "framework/core/DeveloperKeys.h"

namespace IAPShop {

namespace {

DayManager* g_instance = nullptr;
const bool kStateRegistered = engine::ProcessState::Register("DayManager", [] { g_instance = nullptr; });

using Brightwell::DateTime;

// The stored day is in ticks since 0001-01-01; DateTime counts its ticks from 1970-01-01.
constexpr std::int64_t kEpochOffsetTicks = 62135596800000LL * DateTime::TicksPerMillisecond;

// Local midnight of today.
DateTime Today() { return DateTime::Now().Date(); }

}  // namespace

DayManager* DayManager::Instance() {
    (void)kStateRegistered;
    if (g_instance) return g_instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // Searched before creating, so a placed manager whose `Awake` has not run yet is used instead
    // of adding a second. The pointer itself is set in `Awake`.
    if (DayManager* placed = world->FindObjectOfType<DayManager>(true)) return placed;
    engine::GameObject* object = world->CreateGameObject("DayManager");
    world->DontDestroyOnLoad(object);
    return object->AddComponent<DayManager>();
}

void DayManager::Awake() {
    // The first manager to wake keeps the role; a later one changes nothing.
    if (g_instance && g_instance != this) return;
    g_instance = this;
    if (engine::World* world = GetWorld()) world->DontDestroyOnLoad(GetGameObject());
    engine::Log::InfoF("Days since first launch: {}, current week: {}, current day: {}", ElapsedDaysSinceFirstLaunch(),
                       CurrentWeek(), CurrentDay());
}

void DayManager::OnDestroy() {
    // Only the holder clears the pointer, so destroying a duplicate leaves the real one reachable.
    if (g_instance == this) g_instance = nullptr;
}

std::int64_t DayManager::FirstLaunchTime() {
    if (loaded_) return firstLaunch_.Ticks() / DateTime::TicksPerMillisecond;
    const std::string text = engine::Prefs::GetString(kFirstLaunchKey);
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be one non-negative number: "123abc" stops before the end and is
    // refused, as is a value too large for 64 bits.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && ticks >= 0) {
        firstLaunch_ = DateTime::FromTicks(ticks - kEpochOffsetTicks, Brightwell::DateTimeKind::Local).Date();
    } else {
        // First start, or a text that is no day: today becomes the first day.
        if (!text.empty()) engine::Log::WarningF("{} holds no day ('{}'); counting from today", kFirstLaunchKey, text);
        firstLaunch_ = Today();
        engine::Prefs::SetString(kFirstLaunchKey, std::to_string(firstLaunch_.Ticks() + kEpochOffsetTicks));
        engine::Prefs::Save();
    }
    loaded_ = true;
    return firstLaunch_.Ticks() / DateTime::TicksPerMillisecond;
}

std::int32_t DayManager::ElapsedDaysSinceFirstLaunch() {
    if (forceDaySinceFirstLaunch && Brightwell::DeveloperKeys::IsEnabled())
        return daysSinceFirstLaunch < 0 ? 0 : daysSinceFirstLaunch;
    FirstLaunchTime();
    // Both sides are midnights, so the time of day plays no part. With 9 days elapsed, the week is
    // 9 / 7 + 1 = 2 and the day is 9 % 7 + 1 = 3.
    const std::int64_t days = (Today().Ticks() - firstLaunch_.Ticks()) / DateTime::TicksPerDay;
    // A clock set back before the first day counts as the first day, not a negative week.
    return days < 0 ? 0 : static_cast<std::int32_t>(days);
}

}  // namespace IAPShop
