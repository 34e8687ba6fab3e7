#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "framework/dailyreward/DailyRewardSettings.h"

namespace Brightwell {

// The daily reward cycle, kept in stored preferences: whether a reward is due (the cooldown
// since the last claim has passed), which case of the cycle comes next, and a fresh cycle for a
// player who stayed away longer than two cooldowns and the offset. Times are seconds since 1970
// by the device's local clock. No screen claims a reward yet; start-up logs whether one is due.
class DailyReward final : public engine::Component {
public:
    static constexpr const char* PREFS_LAST_DATE = "dailyRewardDate";
    static constexpr const char* PREFS_LAST_STATE = "dailyRewardState";

    void Init(DailyRewardSettings* settings);

    DailyRewardSettings* GetDailyRewardSettings() const { return settings_; }

    static DailyReward* Instance();
    static void ResetState();

    // Whether the last claim + cooldown <= now; the first uses the settings' cooldown.
    static bool HasReward();
    static bool HasReward(double cooldownSeconds);
    // Claims the next case and stamps the time. Without cases there is nothing to claim: false,
    // and nothing stored.
    static bool GetReward();
    static bool GetReward(std::int32_t caseCount);
    // (stored state + 1) mod count, and stored state mod count (a reset cycle gives -1); -1 for a
    // count below 1, which has no case to point at.
    static std::int32_t GetNextState(std::int32_t caseCount);
    static std::int32_t GetCurrentState();
    static std::int32_t GetCurrentState(std::int32_t caseCount);
    static void ResetProgression();
    static void SetDebugState(std::int32_t state, double secondsBack);
    // Whole seconds until the next reward is due, rounded up; 0 once it is due.
    static std::int64_t GetTimeToReward(double cooldownSeconds);

    // The last claim time; 0 (a reward is due) when none is stored or the stored text is no
    // number, which is logged.
    static double LastClaimTime();
    static double Now();

private:
    static std::int32_t CaseCount();
    DailyRewardSettings* settings_ = nullptr;
};

}  // namespace Brightwell
