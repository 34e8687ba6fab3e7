/*
 * Tracks a repeating reward cycle in two stored preferences: the index of the last claimed case
 * and the time of that claim. Init publishes the instance and restarts the cycle after too long a
 * gap. The static methods read the preferences afresh, so no cached copy can fall out of step.
 * Overloads without arguments take the cooldown or case count from the instance's settings; the
 * others need no instance.
 */
#include "framework/dailyreward/DailyReward.h"

#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "framework/core/TimeUtils.h"

namespace Brightwell {

namespace {
engine::Ref<DailyReward> g_instance;

std::int32_t StoredState() { return engine::Prefs::GetInt(DailyReward::PREFS_LAST_STATE, -1); }

void StoreClaim(std::int32_t state, double time) {
    engine::Prefs::SetInt(DailyReward::PREFS_LAST_STATE, state);
    // The time is stored as text that keeps the double's fraction and that from_chars in
    // LastClaimTime can read back whatever the locale.
    engine::Prefs::SetString(DailyReward::PREFS_LAST_DATE, fmt::format("{}", time));
}
}  // namespace

void DailyReward::Init(DailyRewardSettings* settings) {
    g_instance = this;
    settings_ = settings;
    if (!settings) return;
    const double last = LastClaimTime();
    const double now = Now();
    const double cooldown = settings->RewardCooldown();
    const bool due = last + cooldown <= now;
    engine::Log::Info(std::string("[Daily Reward]: Has reward - ") + (due ? "True" : "False"));
    // With the default settings the cycle restarts once more than 600 + 2 * 86400 = 173400 s have
    // passed since the last claim; a claim between 86400 s and that limit continues it.
    if (due && now > last + settings->RewardOffset() + 2.0 * cooldown) ResetProgression();
}

DailyReward* DailyReward::Instance() { return g_instance.Get(); }
void DailyReward::ResetState() { g_instance = nullptr; }

double DailyReward::Now() { return TimeUtils::GetCurrentUnixTimestamp(); }

double DailyReward::LastClaimTime() {
    const std::string text = engine::Prefs::GetString(PREFS_LAST_DATE, "0");
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one finite number: "12x" fails the end check, while "inf" and "nan"
    // parse but fail isfinite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        engine::Log::WarningF("[Daily Reward]: the stored claim time \"{}\" is no number; a reward is due.", text);
        return 0.0;
    }
    return value;
}

std::int32_t DailyReward::CaseCount() {
    const DailyReward* reward = Instance();
    if (!reward || !reward->settings_) return 0;
    return static_cast<std::int32_t>(reward->settings_->RewardCases().size());
}

bool DailyReward::HasReward() {
    const DailyReward* reward = Instance();
    // Without an instance or settings the cooldown counts as 0, so a reward is due unless the
    // stored claim lies in the future.
    const double cooldown = reward && reward->settings_ ? reward->settings_->RewardCooldown() : 0.0;
    return HasReward(cooldown);
}

bool DailyReward::HasReward(double cooldownSeconds) { return LastClaimTime() + cooldownSeconds <= Now(); }

bool DailyReward::GetReward() { return GetReward(CaseCount()); }

bool DailyReward::GetReward(std::int32_t caseCount) {
    if (caseCount < 1) {
        engine::Log::Warning("[Daily Reward]: there are no reward cases to claim.");
        return false;
    }
    // The cooldown is not checked here, so callers ask HasReward first.
    StoreClaim(GetNextState(caseCount), Now());
    return true;
}

std::int32_t DailyReward::GetNextState(std::int32_t caseCount) {
    if (caseCount < 1) return -1;
    // A state stored by another build may lie outside the cycle; the remainder brings it back.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(StoredState()) + 1) % caseCount);
}

std::int32_t DailyReward::GetCurrentState() { return GetCurrentState(CaseCount()); }

std::int32_t DailyReward::GetCurrentState(std::int32_t caseCount) {
    if (caseCount < 1) return -1;
    return StoredState() % caseCount;
}

void DailyReward::ResetProgression() {
    engine::Prefs::SetString(PREFS_LAST_DATE, "0");
    engine::Prefs::SetInt(PREFS_LAST_STATE, -1);
}

void DailyReward::SetDebugState(std::int32_t state, double secondsBack) { StoreClaim(state, Now() - secondsBack); }

std::int64_t DailyReward::GetTimeToReward(double cooldownSeconds) {
    const double left = LastClaimTime() + cooldownSeconds - Now();
    if (!(left > 0.0)) return 0;
    // A last claim at 1000, a cooldown of 60 and a present time of 1030.2 leave 29.8, which gives
    // 30. Rounding up avoids showing 0 while HasReward still says no.
    return static_cast<std::int64_t>(std::ceil(left));
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("DailyReward", &DailyReward::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
