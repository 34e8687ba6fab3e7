#pragma once

#include "engine/core/Component.h"
#include "framework/dailyreward/DailyRewardSettings.h"

namespace Brightwell {

// The daily reward service on the initialiser's object. This version only takes its settings
// and becomes the instance; the reward cycle comes with the daily reward service.
class DailyReward final : public engine::Component {
public:
    void Init(DailyRewardSettings* settings);

    DailyRewardSettings* GetDailyRewardSettings() const { return settings_; }

    static DailyReward* Instance();
    static void ResetState();

private:
    DailyRewardSettings* settings_ = nullptr;
};

}  // namespace Brightwell
