#include "services/meta/shop/DayManager.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/core/DeveloperKeys.h"

namespace IAPShop {

namespace {

DayManager* g_instance = nullptr;
const bool kStateRegistered = engine::ProcessState::Register("DayManager", [] { g_instance = nullptr; });

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
// Ticks are 100 ns since 0001-01-01; the Unix epoch lies this many milliseconds later.
constexpr std::int64_t kEpochOffsetMs = 62135596800000LL;
constexpr std::int64_t kTicksPerMs = 10000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t Midnight(std::int64_t localMs) { return FloorDiv(localMs, kDayMs) * kDayMs; }

}  // namespace

std::int64_t DayManager::TicksOfLocalMs(std::int64_t localMs) { return (localMs + kEpochOffsetMs) * kTicksPerMs; }

std::int64_t DayManager::LocalMsOfTicks(std::int64_t ticks) { return FloorDiv(ticks, kTicksPerMs) - kEpochOffsetMs; }

DayManager* DayManager::Instance() {
    (void)kStateRegistered;
    if (g_instance) return g_instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (DayManager* placed = world->FindObjectOfType<DayManager>(true)) return placed;
    engine::GameObject* object = world->CreateGameObject("DayManager");
    world->DontDestroyOnLoad(object);
    return object->AddComponent<DayManager>();
}

void DayManager::Awake() {
    if (g_instance && g_instance != this) return;
    g_instance = this;
    if (engine::World* world = GetWorld()) world->DontDestroyOnLoad(GetGameObject());
    engine::Log::InfoF("Days since first launch: {}, current week: {}, current day: {}", ElapsedDaysSinceFirstLaunch(),
                       CurrentWeek(), CurrentDay());
}

void DayManager::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

std::int64_t DayManager::FirstLaunchTime() {
    if (loaded_) return firstLaunch_;
    const std::string text = engine::Prefs::GetString(kFirstLaunchKey);
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && ticks >= 0) {
        firstLaunch_ = Midnight(LocalMsOfTicks(ticks));
    } else {
        // First start, or a text that is no day: today becomes the first day.
        if (!text.empty()) engine::Log::WarningF("{} holds no day ('{}'); counting from today", kFirstLaunchKey, text);
        firstLaunch_ = Midnight(engine::Time::LocalNowMs());
        engine::Prefs::SetString(kFirstLaunchKey, std::to_string(TicksOfLocalMs(firstLaunch_)));
        engine::Prefs::Save();
    }
    loaded_ = true;
    return firstLaunch_;
}

std::int32_t DayManager::ElapsedDaysSinceFirstLaunch() {
    if (forceDaySinceFirstLaunch && Brightwell::DeveloperKeys::IsEnabled())
        return daysSinceFirstLaunch < 0 ? 0 : daysSinceFirstLaunch;
    const std::int64_t days = (Midnight(engine::Time::LocalNowMs()) - FirstLaunchTime()) / kDayMs;
    // A clock set back before the first day counts as the first day, not a negative week.
    return days < 0 ? 0 : static_cast<std::int32_t>(days);
}

}  // namespace IAPShop
