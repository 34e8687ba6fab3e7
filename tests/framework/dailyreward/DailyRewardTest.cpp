/*
 * Checks when a daily reward is due, which case of the cycle it belongs to and how long remains
 * until the next one. The last claim and its case live in stored preferences, so a test writes a
 * claim dated before the fixed clock's now and calls Start to play a launch of the game. Start
 * logs whether a reward waits and restarts the cycle if the claim is too old. Preferences and
 * process state are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/dailyreward/DailyReward.h"
#include "tests/support/TestFolder.h"

using namespace Brightwell;
using engine::Prefs;

namespace {

constexpr double kDay = 86400.0;

// A start of the game on stored preferences, at a local time the test moves.
class DailyRewardTest : public ::testing::Test {
protected:
    DailyRewardTest() {
        Prefs::ResetForTests(test_support::FreshTestFolder("dailyreward"));
        clock = std::make_shared<engine::FixedWallClock>(kNowMs);
        world.SetClock(clock);
        // Three cases, so valid states are 0 to 2 and -1 means that nothing has been claimed in
        // this cycle.
        for (int i = 0; i < 3; ++i) settings.rewardCases.emplace_back("case", std::make_shared<CoinsDailyRewardCase>());
    }
    ~DailyRewardTest() override {
        engine::ProcessState::ResetAll();
        Prefs::ResetForTests({});
    }

    // Each call adds another component to the same world, which lets a loop replay the launch for
    // each row. The settings go in by address, so a test changes them before calling this.
    void Start() {
        engine::GameObject* object = world.CreateGameObject("Initialiser");
        object->AddComponent<DailyReward>()->Init(&settings);
    }
    // Stores a claim `secondsAgo` before now in case `state`, as an earlier run would have.
    void ClaimedAgo(double secondsAgo, int state) { DailyReward::SetDebugState(state, secondsAgo); }
    void Advance(double seconds) { clock->AdvanceMs(static_cast<int64_t>(seconds * 1000.0)); }

    static constexpr int64_t kNowMs = 1'790'000'000'000;
    engine::World world;
    std::shared_ptr<engine::FixedWallClock> clock;
    DailyRewardSettings settings;
    engine::LogCapture capture;
};

TEST_F(DailyRewardTest, FirstStartHasARewardAndTheCycleBeginsAtTheFirstCase) {
    Start();
    EXPECT_TRUE(capture.Contains("[Daily Reward]: Has reward - True"));
    EXPECT_EQ(DailyReward::GetCurrentState(), -1);
    EXPECT_EQ(DailyReward::GetNextState(3), 0);

    // Claiming walks the cycle and wraps: 0, 1, 2, 0; each claim starts the cooldown.
    const int expected[] = {0, 1, 2, 0};
    // Each claim closes the reward at once, and moving the clock by exactly one day opens it
    // again. That is well inside the two-day limit, so the cycle goes on and wraps from 2 to 0.
    for (int state : expected) {
        ASSERT_TRUE(DailyReward::HasReward());
        ASSERT_TRUE(DailyReward::GetReward());
        EXPECT_EQ(DailyReward::GetCurrentState(), state);
        EXPECT_FALSE(DailyReward::HasReward());
        Advance(kDay);
    }
}

TEST_F(DailyRewardTest, DueAfterOneCooldownAndTheCycleRestartsAfterTwoAndTheOffset) {
    struct Case {
        const char* what;
        double secondsAgo;
        bool due;
        int stateAfterStart;
    };
    // The cycle restarts somewhere between ten and eleven minutes past two days: 173400 s keeps
    // case 1, while 173460 s falls back to -1. One second under a day is not yet due, and a full
    // day is.
    const Case cases[] = {
        {"claimed a moment short of a day ago", kDay - 1, false, 1},
        {"claimed exactly a day ago", kDay, true, 1},
        {"two days and ten minutes ago: still the same cycle", 2 * kDay + 600, true, 1},
        {"two days and eleven minutes ago: a fresh cycle", 2 * kDay + 660, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The claim must be stored before Start, because the age check that may restart the cycle
        // happens there.
        ClaimedAgo(c.secondsAgo, 1);
        // Without this a line logged for an earlier row could satisfy the check below.
        capture.Clear();
        Start();
        EXPECT_TRUE(capture.Contains(std::string("[Daily Reward]: Has reward - ") + (c.due ? "True" : "False")));
        EXPECT_EQ(DailyReward::HasReward(), c.due);
        EXPECT_EQ(DailyReward::GetCurrentState(), c.stateAfterStart);
    }
}

TEST_F(DailyRewardTest, NoCasesMeansNothingToClaimRatherThanADivisionByZero) {
    // Emptied before Start, so the launch itself also has to cope with a cycle of length zero.
    settings.rewardCases.clear();
    ClaimedAgo(kDay, 1);
    Start();
    EXPECT_EQ(DailyReward::GetNextState(0), -1);
    EXPECT_EQ(DailyReward::GetCurrentState(0), -1);
    EXPECT_EQ(DailyReward::GetCurrentState(), -1);
    EXPECT_FALSE(DailyReward::GetReward());
    EXPECT_FALSE(DailyReward::GetReward(-2));
    // The stored claim is untouched: still due, still in case 1 of a cycle that has cases again.
    EXPECT_TRUE(DailyReward::HasReward(kDay));
    EXPECT_EQ(DailyReward::GetCurrentState(3), 1);
}

TEST_F(DailyRewardTest, TimeToTheNextRewardCountsDownAndIsNeverNegative) {
    struct Case {
        double secondsAgo;
        int64_t left;
    };
    // The time left is rounded up to whole seconds: 0.5 s after a claim 86399.5 s remain and give
    // 86400, and with half a second to go the answer is 1, not 0. Overdue claims stay at 0.
    const Case cases[] = {{0, 86400}, {0.5, 86400}, {86399.5, 1}, {kDay, 0}, {kDay + 1, 0}, {30 * kDay, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        ClaimedAgo(c.secondsAgo, 0);
        EXPECT_EQ(DailyReward::GetTimeToReward(kDay), c.left);
    }
    DailyReward::ResetProgression();  // the reset time of 1970 is long overdue
    EXPECT_EQ(DailyReward::GetTimeToReward(kDay), 0);
}

TEST_F(DailyRewardTest, AStoredDateThatIsNoNumberCountsAsNoClaim) {
    // "12abc" must not pass on its leading digits, and "nan" would parse as a floating-point
    // number whose comparisons are all false, so a reward would never come due.
    for (const char* text : {"yesterday", "12abc", "", "nan"}) {
        SCOPED_TRACE(text);
        Prefs::SetString(DailyReward::PREFS_LAST_DATE, text);
        capture.Clear();
        Start();
        EXPECT_TRUE(capture.Contains("[Daily Reward]: Has reward - True"));
        EXPECT_TRUE(DailyReward::HasReward());
        EXPECT_EQ(DailyReward::GetTimeToReward(kDay), 0);
    }
}

}  // namespace
