/*
 * Checks the controller's static reward and offer methods with no world or level loaded. The
 * results depend on the argument, a seeded random draw, the progression's list or the saved game
 * time, so each test sets up its own input first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Random.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "game/port/LevelController.h"
#include "game/progression/UpgradesProgression.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

namespace {

TEST(LevelRewardTest, RoundRVRewardStepsByHundredsThenFiveHundredsWithHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // The floor is 100. Small values go to the nearest hundred, so 150 is 1.5 steps and becomes
    // 200, while 250 is 2.5 steps and becomes 200 too. Larger ones go to the nearest 500: 1250 is
    // 2.5 steps and becomes 1000, 1750 is 3.5 steps and becomes 2000.
    const Case cases[] = {
        {-5, 100},  {0, 100},       {99.9f, 100}, {100, 100},   {149.9f, 100}, {150, 200},   {250, 200},   {350, 400},
        {750, 800}, {999.9f, 1000}, {1000, 1000}, {1249, 1000}, {1250, 1000},  {1251, 1500}, {1750, 2000}, {2250, 2000},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelController::RoundRVReward(c.value), c.expected) << c.value;
}

TEST(LevelRewardTest, RVMoneyAmountIsTheHighestPriceTimesADrawFromOnePointFourToOnePointSix) {
    struct Case {
        int highestPrice;
        std::set<int> allowed;
    };
    // 60 gives 84 to 96 before rounding; 500 gives 700 to 800, and exactly 750 rounds up.
    const Case cases[] = {{0, {100}}, {60, {100}}, {500, {700, 800}}, {2000, {3000}}};
    engine::Random::InitState(11);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(LevelController::RVMoneyAmountFor(c.highestPrice));
        // Comparing whole sets demands two things: no draw leaves the allowed values, and for 500
        // both of them turn up within the 200 draws.
        EXPECT_EQ(seen, c.allowed) << c.highestPrice;
    }
}

TEST(LevelRewardTest, SharedAmountsReadTheProgressionsHighestPrice) {
    UpgradesProgression::ResetState();
    UpgradesProgression::ClearList();  // nothing on offer: price 0
    EXPECT_EQ(LevelController::GetRVMoneyAmount(), 100);
    EXPECT_EQ(LevelController::GetSpecialRVReward(), 200) << "1.5 x 100 = 150, a half, rounds to even";
}

TEST(LevelRewardTest, OffersNeedTwoMinutesOfSavedGameTime) {
    const fs::path dir = fs::path(HF_TEST_OUTPUT) / "level" / "rvtime";
    fs::remove_all(dir);
    engine::DataFolder::Set(dir);
    SaveController::Reset();
    EXPECT_FALSE(LevelController::CanShowRVs()) << "no save yet";
    SaveController::SetBuildId("test");
    SaveController::Initialise(0, false);
    struct Case {
        float time;
        bool canShow;
    };
    // The bound is inclusive: 120 is enough, and 119.99 is not rounded up to it.
    for (const Case& c : {Case{0, false}, Case{119, false}, Case{119.99f, false}, Case{120, true}, Case{600, true}}) {
        SaveController::UpdateTime(c.time);
        EXPECT_EQ(LevelController::CanShowRVs(), c.canShow) << c.time;
    }
    SaveController::Reset();
    engine::DataFolder::Reset();
}

}  // namespace
