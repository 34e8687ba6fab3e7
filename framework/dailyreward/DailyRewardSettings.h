#pragma once

#include "engine/reflect/DataAsset.h"

namespace Brightwell {

// Daily reward cycle settings: cooldown between claims and the grace after which the cycle
// restarts, in seconds. The reward cases come with the daily reward service.
class DailyRewardSettings final : public engine::DataAsset {
public:
    int rewardCooldown = 86400;
    int rewardOffset = 600;

    int RewardCooldown() const { return rewardCooldown; }
    int RewardOffset() const { return rewardOffset; }

    template <class V>
    void Fields(V& v) {
        v("rewardCooldown", rewardCooldown);
        v("rewardOffset", rewardOffset);
    }
};

}  // namespace Brightwell
