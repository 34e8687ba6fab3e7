#include "game/hud/UIOfflineIncome.h"

#include <gtest/gtest.h>

// The pay for the time away, by hours away, the hours that pay the whole amount and that amount.
namespace {

using Brightwell::HarborFalcon::UIOfflineIncome;

struct RewardCase {
    double hoursAway;
    float maxHours;
    std::int32_t shared;
    std::int32_t reward;
};

TEST(OfflineIncomeReward, TheShareOfTheTimeAwayIsPaidTruncated) {
    const RewardCase cases[] = {
        {2.0, 8.0f, 1000, 250},         {8.0, 8.0f, 1000, 1000},
        {30.0, 8.0f, 1000, 1000},        // capped at the whole amount
        {1.0 / 60.0, 8.0f, 1000, 2},     // one minute: 1/480 of it
        {10.0 / 3600.0, 8.0f, 1000, 0},  // too short to earn a coin
        {-3.0, 8.0f, 1000, 0},           // the clock was set back
        {2.0, 0.0f, 1000, 0},            // no maximum: nothing, not a division by zero
        {2.0, -1.0f, 1000, 0},          {2.0, 8.0f, 0, 0},
    };
    for (const RewardCase& c : cases)
        EXPECT_EQ(UIOfflineIncome::RewardFor(c.hoursAway, c.maxHours, c.shared), c.reward)
            << c.hoursAway << " h of " << c.maxHours << " h, amount " << c.shared;
}

}  // namespace
