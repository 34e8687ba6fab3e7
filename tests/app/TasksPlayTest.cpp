// The task batches on the real game: dormant until started, then three tasks that survive a
// restart, a widget and a panel played with taps, and a fresh batch every four hours.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/save/SaveController.h"
#include "game/hud/tasks/TasksController.h"
#include "game/hud/tasks/TasksGameUI.h"
#include "game/hud/tasks/TasksPanelUI.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradesController.h"
#include "tests/support/HeadlessGame.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon::Tasks;
using Brightwell::HarborFalcon::BaseUpgrade;
using Brightwell::HarborFalcon::UpgradesController;

namespace {

constexpr std::int64_t kHour = 3600 * 1000;

class TasksPlayTest : public test_support::HeadlessGameTest {
protected:
    engine::FixedWallClock& Clock() { return static_cast<engine::FixedWallClock&>(*clock_); }
    static TasksController& Controller() { return *TasksController::Instance(); }
    static TasksGameUI& Widget() { return *Controller().taskGameUI.Get(); }
    static TasksPanelUI& Panel() { return *Controller().tasksPanel.Get(); }
    static std::vector<TaskType> Types() {
        std::vector<TaskType> types;
        for (const TaskSave& s : TasksController::Save()->taskSaves) types.push_back(s.type);
        return types;
    }
    // A batch as an earlier run left it, due to refresh an hour from now.
    static void SeedBatch(std::vector<TaskSave> tasks, bool gotGemReward = false) {
        auto save = SaveController::GetSaveObject<TasksSave>(TasksSave::SAVE_NAME);
        save->taskSaves = std::move(tasks);
        save->refreshTime = engine::Time::UtcNowMs() + kHour;
        save->gotGemReward = gotGemReward;
    }
    static TaskSave Task(TaskType type, std::int32_t target, std::int32_t value = 0, bool granted = false) {
        TaskSave s;
        s.type = type;
        s.target = target;
        s.value = value;
        s.reward = 40;
        s.isCompleted = value >= target;
        s.isRewardGranted = granted;
        return s;
    }
};

TEST_F(TasksPlayTest, TheBatchIsDormantThenThreeDistinctTasksThatOutliveARestartAndRefreshAfterFourHours) {
    Start();
    ASSERT_NE(TasksController::Instance(), nullptr);
    EXPECT_TRUE(Controller().Tasks().empty());
    EXPECT_FALSE(Widget().IsTaskShown());
    EXPECT_FALSE(Widget().IsButtonShown());

    TasksController::Init();
    const std::vector<TaskType> first = Types();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(std::set<TaskType>(first.begin(), first.end()).size(), 3u);
    for (const auto& task : Controller().Tasks()) EXPECT_TRUE(task->IsAvailable());
    EXPECT_EQ(TasksController::Save()->refreshTime, engine::Time::UtcNowMs() + 4 * kHour);
    Frames(30);
    EXPECT_TRUE(Widget().IsTaskShown());

    // A restart within the four hours brings the same tasks back.
    SaveController::ForceSave();
    Clock().AdvanceMs(kHour);
    Start();
    TasksController::Init();
    EXPECT_EQ(Types(), first);

    // The countdown replaces the batch once the time has come, and not before.
    Clock().AdvanceMs(3 * kHour - 5000);
    Frames(60 * 2);
    EXPECT_EQ(Types(), first);
    Clock().AdvanceMs(10000);
    Frames(60 * 2);
    EXPECT_EQ(Types().size(), 3u);
    EXPECT_EQ(TasksController::Save()->refreshTime, engine::Time::UtcNowMs() + 4 * kHour);

    // A start after the refresh time makes a new batch at once.
    SaveController::ForceSave();
    Clock().AdvanceMs(5 * kHour);
    Start();
    TasksController::Init();
    EXPECT_EQ(TasksController::Save()->refreshTime, engine::Time::UtcNowMs() + 4 * kHour);
}

TEST_F(TasksPlayTest, MoneyFillsATaskTheWidgetOffersItsClaimAndThePanelPaysOnce) {
    Start();
    SeedBatch({Task(TaskType::CollectMoney, 100), Task(TaskType::UnloadBoats, 3, 1), Task(TaskType::UpgradePlayer, 2)});
    TasksController::Init();
    ASSERT_EQ(Controller().Tasks().size(), 3u);
    Frames(30);
    // The most advanced task is on the widget.
    EXPECT_EQ(Widget().Target(), Controller().Tasks()[1].get());
    EXPECT_TRUE(Widget().IsTaskShown());

    CurrenciesController::Add(Currency::Type::Money, 150);
    AbstractTask& collect = *Controller().Tasks()[0];
    EXPECT_TRUE(collect.IsCompleted());
    EXPECT_EQ(collect.Value(), 100);
    EXPECT_EQ(Controller().GetMostDoneTask().get(), &collect);

    // A stage of a player upgrade counts one.
    const std::vector<BaseUpgrade*> upgrades = UpgradesController::GetPlayerUpgrades();
    ASSERT_FALSE(upgrades.empty());
    upgrades[0]->UpgradeStage();
    EXPECT_EQ(Controller().Tasks()[2]->Value(), 1);

    // The widget's tap opens the panel; its rows come in one after another.
    {
        engine::LogCapture log;
        Tap(Widget().infoButton.Get());
        EXPECT_TRUE(log.Contains("Button Clocked"));
    }
    Frames(60 * 2);
    ASSERT_TRUE(Panel().IsPageDisplayed());
    TaskItemUI& row = *Panel().taskUIList[0].Get();
    EXPECT_EQ(row.Task(), &collect);
    ASSERT_TRUE(row.getButton.IsShown()) << "a completed task offers its claim";
    EXPECT_FALSE(Panel().taskUIList[1]->getButton.IsShown());
    EXPECT_NEAR(Panel().taskUIList[1]->progressBar->Fill(), 1.0f / 3, 1e-3f);
    EXPECT_EQ(Panel().completedPanel->progressBar->progressText->GetText(), "1/3");

    const std::int32_t money = CurrenciesController::Get(Currency::Type::Money);
    Tap(row.getButton.button.Get());
    Tap(row.getButton.button.Get());
    Frames(30);
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), money + 40);
    EXPECT_TRUE(collect.IsRewardGranted());
    EXPECT_TRUE(row.checkmarkImage->GetGameObject()->ActiveSelf());

    // Closed, the panel goes; the claim stays in the save.
    Tap(Panel().closeButton.Get());
    Frames(60);
    EXPECT_FALSE(Panel().IsPageDisplayed());
    EXPECT_TRUE(TasksController::Save()->taskSaves[0].isRewardGranted);
}

TEST_F(TasksPlayTest, TheGemBonusWaitsForAllThreeAndWithEverythingClaimedTheWidgetRests) {
    Start();
    SeedBatch({Task(TaskType::CollectMoney, 100, 100, true), Task(TaskType::UnloadBoats, 3, 3, true),
               Task(TaskType::SpendMoney, 100, 100)});
    TasksController::Init();
    Frames(30);
    EXPECT_TRUE(Widget().IsButtonShown());
    Tap(Widget().button.Get());
    Frames(60 * 3);
    TasksCompletedBehavior& done = *Panel().completedPanel.Get();
    EXPECT_EQ(done.progressBar->progressText->GetText(), "3/3");
    ASSERT_TRUE(done.getButton.IsShown());

    const std::int32_t gems = CurrenciesController::Get(Currency::Type::Gems);
    Tap(done.getButton.button.Get());
    Tap(done.getButton.button.Get());
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Gems), gems + TasksPanelUI::GEM_REWARD);
    EXPECT_TRUE(TasksController::Save()->gotGemReward);

    // Everything claimed: after a restart the widget shows nothing until the next batch.
    Controller().Tasks()[2]->GrantReward();
    SaveController::ForceSave();
    Start();
    TasksController::Init();
    Frames(30);
    EXPECT_EQ(Controller().GetMostDoneTask(), nullptr);
    EXPECT_FALSE(Widget().IsTaskShown());
    EXPECT_FALSE(Widget().IsButtonShown());
}

}  // namespace
