#pragma once

#include <cstdint>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

namespace Brightwell {

// What a step of the daily reward cycle gives.
class DailyRewardCase : public engine::DataAsset {
public:
    enum class Reward : std::int32_t { Coin = 0 };

    Reward rewardType = Reward::Coin;

    // Paying the reward is the claiming screen's business; no screen claims one yet.
    virtual void GetReward() {}

    template <class V>
    void Fields(V& v) {
        v("rewardType", rewardType);
    }
};

class CoinsDailyRewardCase final : public DailyRewardCase {
public:
    std::int32_t coinsAmount = 0;

    std::int32_t CoinsAmount() const { return coinsAmount; }
    void GetReward() override {}

    template <class V>
    void Fields(V& v) {
        DailyRewardCase::Fields(v);
        v("coinsAmount", coinsAmount);
    }
};

// Daily reward cycle settings: cooldown between claims and the grace after which the cycle
// restarts, in seconds, and the cases of the cycle in order.
class DailyRewardSettings final : public engine::DataAsset {
public:
    int rewardCooldown = 86400;
    int rewardOffset = 600;
    std::vector<engine::AssetRef<DailyRewardCase>> rewardCases;

    int RewardCooldown() const { return rewardCooldown; }
    int RewardOffset() const { return rewardOffset; }
    const std::vector<engine::AssetRef<DailyRewardCase>>& RewardCases() const { return rewardCases; }

    template <class V>
    void Fields(V& v) {
        v("rewardCooldown", rewardCooldown);
        v("rewardOffset", rewardOffset);
        v("rewardCases", rewardCases);
    }
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::DailyRewardCase::Reward, {Brightwell::DailyRewardCase::Reward::Coin, "Coin"})
