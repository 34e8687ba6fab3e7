/*
 * Runs the weekly pass on three stored preferences: the expiry, the day of the last gem claim and
 * the hoverboard switch. `Buy` gives gems and writes the expiry; `WeekPurchase` compares it with
 * the UTC clock, and both the daily claim and the endless hoverboard depend on that answer. The
 * claim goes by the local date instead. The parsed expiry is cached in `weekDateTime_`, and its
 * setter updates cache and text together.
 */
#include "services/meta/shop/WeekManager.h"

#include <limits>

#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "services/meta/shop/ShopDates.h"

namespace IAPShop {

namespace {

WeekManager* g_instance = nullptr;
const bool kStateRegistered = engine::ProcessState::Register("WeekManager", [] { g_instance = nullptr; });

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

}  // namespace

WeekManager* WeekManager::Instance() { return g_instance; }

void WeekManager::Awake() {
    (void)kStateRegistered;
    g_instance = this;
    Brightwell::Collaborator<Brightwell::IWeeklyPass>::Register(this);
}

void WeekManager::OnDestroy() {
    Brightwell::Collaborator<Brightwell::IWeeklyPass>::Unregister(this);
    // Another manager may have taken the pointer in its own `Awake`; it must then stay.
    if (g_instance == this) g_instance = nullptr;
}

std::string WeekManager::WeekString() const { return KpPlayerPrefs::GetStr(PrefsDayName, ""); }

std::int64_t WeekManager::WeekDateTimeMax() {
    // Parsed on first use only. A text that does not parse becomes the smallest value, which no
    // clock reading falls below, so the pass counts as inactive.
    if (!weekDateTime_) weekDateTime_ = ParseInstant(WeekString()).value_or(std::numeric_limits<std::int64_t>::min());
    return *weekDateTime_;
}

void WeekManager::SetWeekDateTimeMax(std::int64_t utcMs) {
    weekDateTime_ = utcMs;
    KpPlayerPrefs::SetStr(PrefsDayName, InstantText(utcMs));
    // The cache writes texts without flushing; a pass the player earned must reach the disk now.
    engine::Prefs::Save();
}

bool WeekManager::WeekPurchase() { return !WeekString().empty() && WeekDateTimeMax() > engine::Time::UtcNowMs(); }

std::int64_t WeekManager::WeekTimeMs() { return WeekDateTimeMax() - engine::Time::UtcNowMs(); }

std::int32_t WeekManager::WeekTimeDay() {
    const std::int64_t left = WeekTimeMs();
    // Rounded down: 6 days and 23 hours left give 6, and the last 24 hours give 0.
    return left <= 0 ? 0 : static_cast<std::int32_t>(left / kDayMs);
}

std::string WeekManager::WeekGemTime() const { return KpPlayerPrefs::GetStr(PrefsGemName, ""); }

void WeekManager::SetWeekGemTime(const std::string& day) {
    KpPlayerPrefs::SetStr(PrefsGemName, day);
    engine::Prefs::Save();
}

// Compares dates, not elapsed hours: a claim at 23:59 no longer counts a minute later, when the
// local date changes.
bool WeekManager::WeekGemState() const { return DayText(engine::Time::LocalNowMs()) == WeekGemTime(); }

void WeekManager::Buy() {
    Brightwell::CurrenciesController::Add(Brightwell::Currency::Type::Gems, kGems, true);
    // Counts from now and replaces any earlier expiry. The claim day is left alone, so today's
    // gems can still be claimed on top of these.
    SetWeekDateTimeMax(engine::Time::UtcNowMs() + Day * kDayMs);
}

bool WeekManager::ClaimTodaysGems() {
    if (!WeekPurchase() || WeekGemState()) return false;
    engine::Log::Info("领取金币");
    Brightwell::CurrenciesController::Add(Brightwell::Currency::Type::Gems, kGems, true);
    // Storing today's date is what makes a second claim on the same day return false.
    SetWeekGemTime(DayText(engine::Time::LocalNowMs()));
    return true;
}

// Defaults to 1, so the switch is on until the player turns it off.
bool WeekManager::InfiniteRide() const { return KpPlayerPrefs::GetInt(PrefsRideName, 1) != 0; }

void WeekManager::SetInfiniteRide(bool on) { KpPlayerPrefs::SetInt(PrefsRideName, on ? 1 : 0); }

bool WeekManager::InfiniteHoverboard() { return WeekPurchase() && InfiniteRide(); }

}  // namespace IAPShop
