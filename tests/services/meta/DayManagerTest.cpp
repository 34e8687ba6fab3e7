// The day count since the first start: the first day is kept as its local midnight, whole
// calendar days count (not 24-hour spans), weeks and days within the week follow, and a
// damaged or future first day never gives a negative or stuck count. The wall clock is the
// test's own; a restart is a new day manager reading the same preferences.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/core/DeveloperKeys.h"
#include "services/meta/shop/DayManager.h"
#include "tests/support/TestFolder.h"

namespace {

using IAPShop::DayManager;

constexpr std::int64_t kHourMs = 3600LL * 1000;
constexpr std::int64_t kDayMs = 24 * kHourMs;
// 2000-01-01T00:00 and its well-known tick count.
constexpr std::int64_t kY2kMs = 946684800000LL;
constexpr const char* kY2kTicks = "630822816000000000";

class DayManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        dir = test_support::FreshTestFolder("daymanager", true);
        engine::Prefs::ResetForTests(dir);
        world = std::make_unique<engine::World>();
        world->SetClock(clock);
    }
    void TearDown() override {
        world.reset();
        engine::ProcessState::ResetAll();
        engine::Prefs::ResetForTests({});
    }
    // A start of the game: a fresh day manager on the stored preferences.
    DayManager& Launch() {
        if (manager) world->Destroy(manager->GetGameObject());
        world->Step(0.016f);
        manager = world->CreateGameObject("DayManager")->AddComponent<DayManager>();
        return *manager;
    }
    // Local time `localMs` in a zone `offsetHours` east of UTC.
    void At(std::int64_t localMs, int offsetHours = 0) {
        clock->SetOffset(offsetHours * 3600);
        clock->Set(localMs - offsetHours * kHourMs);
    }

    std::filesystem::path dir;
    std::shared_ptr<engine::FixedWallClock> clock = std::make_shared<engine::FixedWallClock>(kY2kMs);
    std::unique_ptr<engine::World> world;
    DayManager* manager = nullptr;
};

TEST_F(DayManagerTest, TheFirstStartStoresTheTicksOfItsLocalMidnightAndLogsTheCount) {
    At(kY2kMs + 23 * kHourMs + 59 * 60 * 1000, 3);
    engine::LogCapture log;
    DayManager& days = Launch();
    EXPECT_EQ(engine::Prefs::GetString(DayManager::kFirstLaunchKey), kY2kTicks);
    EXPECT_EQ(days.FirstLaunchTime(), kY2kMs);
    EXPECT_TRUE(log.Contains("Days since first launch: 0, current week: 1, current day: 1"));
    EXPECT_EQ(DayManager::Instance(), &days);
}

// Started first late in the evening of 1 January; each row is a later start.
TEST_F(DayManagerTest, CalendarDaysCountNotSpansOfTwentyFourHours) {
    struct Case {
        std::int64_t later;  // local time of the later start, from 1 January 00:00
        int elapsed, week, day;
    } const cases[] = {
        {23 * kHourMs + 59 * 60 * 1000, 0, 1, 1},  // the same evening
        {kDayMs + 60 * 1000, 1, 1, 2},             // two minutes later, past midnight
        {6 * kDayMs + 23 * kHourMs, 6, 1, 7},      // last day of the first week
        {7 * kDayMs, 7, 2, 1},                     // the second week begins
        {15 * kDayMs + 12 * kHourMs, 15, 3, 2},
    };
    At(kY2kMs + 23 * kHourMs + 58 * 60 * 1000);
    Launch();
    for (const Case& c : cases) {
        At(kY2kMs + c.later);
        engine::LogCapture log;
        DayManager& days = Launch();
        EXPECT_EQ(days.ElapsedDaysSinceFirstLaunch(), c.elapsed) << c.later;
        EXPECT_EQ(days.TotalDays(), c.elapsed + 1);
        EXPECT_EQ(days.CurrentWeek(), c.week) << c.later;
        EXPECT_EQ(days.CurrentDay(), c.day) << c.later;
        EXPECT_TRUE(log.Contains("Days since first launch: " + std::to_string(c.elapsed) + ", current week: " +
                                 std::to_string(c.week) + ", current day: " + std::to_string(c.day)));
    }
    EXPECT_EQ(engine::Prefs::GetString(DayManager::kFirstLaunchKey), kY2kTicks) << "stored once, never moved";
}

// The days are the player's local days: 23:30 UTC is already tomorrow two hours east.
TEST_F(DayManagerTest, TheDayTurnsAtLocalMidnight) {
    At(kY2kMs + 12 * kHourMs, 2);
    Launch();
    clock->Set(kY2kMs + 23 * kHourMs + 30 * 60 * 1000);  // 23:30 UTC, 01:30 on 2 January there
    EXPECT_EQ(Launch().ElapsedDaysSinceFirstLaunch(), 1);
}

TEST_F(DayManagerTest, ADamagedFirstDayStartsTheCountAgainAndAClockSetBackCountsAsTheFirstDay) {
    engine::Prefs::SetString(DayManager::kFirstLaunchKey, "12abc");
    At(kY2kMs + 5 * kHourMs);
    engine::LogCapture log;
    EXPECT_EQ(Launch().ElapsedDaysSinceFirstLaunch(), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_EQ(engine::Prefs::GetString(DayManager::kFirstLaunchKey), kY2kTicks) << "replaced by today";

    At(kY2kMs - 3 * kDayMs);
    DayManager& back = Launch();
    EXPECT_EQ(back.ElapsedDaysSinceFirstLaunch(), 0);
    EXPECT_EQ(back.CurrentWeek(), 1);
    EXPECT_EQ(back.CurrentDay(), 1);
}

// The forced count is a developer's: a player's game counts real days whatever is authored.
TEST_F(DayManagerTest, AForcedCountAnswersOnlyInADeveloperStart) {
    At(kY2kMs);
    DayManager& days = Launch();
    days.forceDaySinceFirstLaunch = true;
    days.daysSinceFirstLaunch = 9;
    EXPECT_EQ(days.ElapsedDaysSinceFirstLaunch(), 0);
    Brightwell::DeveloperKeys::SetEnabled(true);
    EXPECT_EQ(days.ElapsedDaysSinceFirstLaunch(), 9);
    EXPECT_EQ(days.CurrentWeek(), 2);
    EXPECT_EQ(days.CurrentDay(), 3);
}

}  // namespace
