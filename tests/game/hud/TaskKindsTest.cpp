// The task kinds outside a port: fresh targets and rewards, counting, texts and claiming.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/hud/tasks/TaskKinds.h"
#include "game/hud/tasks/TasksPanelUI.h"
#include "game/progression/IntVariable.h"
#include "tests/support/MoneyCurrency.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using namespace Brightwell::HarborFalcon::Tasks;

namespace {

// Gives a test one counter, one tasks save and a running money currency, so a task can be created,
// fed and claimed without a port. A task moves when the counter or the currency changes, not when
// frames are stepped.
class TaskKindsTest : public ::testing::Test {
protected:
    // The order matters: the data folder is in place before the save starts, and the save is
    // running before the currency and the counter are set up on it.
    TaskKindsTest() {
        engine::DataFolder::Set(test_support::FreshTestFolder("taskkinds"));
        Tween::ResetState();
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(8, 8, 8, false);
        test_support::StartTestSave(false, "tasks-1");
        test_support::StartMoneyCurrency(world);
        counter = std::make_shared<IntVariable>();
        counter->uniqueName = "ShipsDeparted";
        counter->InitSave();
        save = std::make_shared<TasksSave>();
    }
    // These services are static and would carry over into the next test. The body runs before the
    // members are destroyed, so the world still exists while they are reset.
    ~TaskKindsTest() override {
        engine::ProcessState::ResetAll();
        SaveController::Reset();
        engine::DataFolder::Reset();
    }

    // Every data made here shares the one counter, so a single SetValue reaches all the counter
    // tasks that are collecting.
    std::shared_ptr<IntTaskData> Data(TaskType type, float target, bool rv = false) {
        auto d = std::make_shared<IntTaskData>();
        d->type = type;
        d->target = target;
        d->isTargetRV = rv;
        d->taskDescription = "Do it {0} times";
        d->variable = engine::AssetRef<IntVariable>("", counter);
        datas.push_back(d);
        return d;
    }
    // A fresh task of the type, collecting.
    std::shared_ptr<AbstractTask> Fresh(TaskType type, float target, bool rv = false) {
        std::shared_ptr<AbstractTask> task = Data(type, target, rv)->CreateTask(type);
        save->taskSaves.emplace_back();
        // The slot is appended first and its index handed over, so several tasks in one test keep
        // separate entries in the same save.
        task->InitEmptySave(save, save->taskSaves.size() - 1);
        task->StartCollecting();
        return task;
    }
    static std::int32_t Money() { return CurrenciesController::Get(Currency::Type::Money); }

    engine::World world;
    std::shared_ptr<IntVariable> counter;
    std::shared_ptr<TasksSave> save;
    // In creation order: back() is the data behind the task made last, which lets a test edit it
    // afterwards.
    std::vector<std::shared_ptr<IntTaskData>> datas;
};

// A plain target is rounded to a whole number; with isTargetRV it is a share of the amount, so
// 0.25 of 100 gives 25. Money tasks ignore both settings: 0.5 still gives 100, not 50.
TEST_F(TaskKindsTest, AFreshTaskTakesItsTargetAndRewardFromTheSharedAmount) {
    // Without a level the shared amount counts as 100.
    struct Case {
        TaskType type;
        float target;
        bool rv;
        std::int32_t expected;
    };
    const Case cases[] = {
        {TaskType::UnloadBoats, 3, false, 3},    {TaskType::UnloadBoats, 2.5f, false, 2},  // halves to even
        {TaskType::UnloadBoats, 3.5f, false, 4}, {TaskType::UnloadBoats, 0.25f, true, 25},
        {TaskType::CollectMoney, 7, false, 100},  // money tasks ask for the amount itself
        {TaskType::SpendMoney, 0.5f, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto task = Fresh(c.type, c.target, c.rv);
        EXPECT_EQ(task->Target(), c.expected);
        // The same in every row, though the targets run from 2 to 100: the reward follows the
        // shared amount and not the target.
        EXPECT_EQ(task->Reward(), 33);
        EXPECT_EQ(task->Value(), 0);
        EXPECT_FALSE(task->IsCompleted());
        EXPECT_EQ(task->Type(), c.type);
    }
    // A type value with no task kind gives null rather than a default task, so a caller must check
    // the result.
    EXPECT_EQ(Data(TaskType::CatchFish, 1)->CreateTask(static_cast<TaskType>(14)), nullptr);
    EXPECT_EQ(Data(TaskType::CatchFish, 1)->CreateTask(static_cast<TaskType>(0)), nullptr);
}

// Progress is the sum of the rises since the last seen value, not the counter itself. From 40: 42
// adds 2, the drop to 0 adds nothing and becomes the new base, and 1 adds 1, giving 3.
TEST_F(TaskKindsTest, ACounterTaskCountsIncreasesRebasesOnADropAndStopsAtItsTarget) {
    counter->SetValue(40);  // counted before the task: not progress
    auto task = Fresh(TaskType::UnloadBoats, 5);
    int changes = 0, completions = 0;
    task->OnValueChanged.Add([&] { ++changes; });
    task->OnCompleted.Add([&](AbstractTask*) { ++completions; });

    counter->SetValue(42);
    EXPECT_EQ(task->Value(), 2);
    counter->SetValue(0);  // a reset: no progress, counted from here on
    EXPECT_EQ(task->Value(), 2);
    counter->SetValue(1);
    EXPECT_EQ(task->Value(), 3);
    // The steps to 42 and to 1 raised the event; the drop to 0 did not.
    EXPECT_EQ(changes, 2);

    // A rise of 9 on top of 3 would make 12; the value is held at the target of 5.
    counter->SetValue(10);  // overshoots
    EXPECT_EQ(task->Value(), 5);
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_EQ(completions, 1);
    // Still listening until stopped: the target again, both events again.
    counter->SetValue(11);
    EXPECT_EQ(task->Value(), 5);
    EXPECT_EQ(completions, 2);

    // After this the counter no longer reaches the task, so the completion count stays at 2. The
    // value is kept, and the texts below still show it.
    task->StopCollecting();
    counter->SetValue(20);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(task->GetProgressbarText(), "5/5");
    EXPECT_EQ(task->GetDescription(), "Do it 5 times");
}

// Both tasks listen to the same currency. Adding 40 moves only the collecting one; taking 30 moves
// only the spending one, which counts it as a positive 30 and does not lower the other.
TEST_F(TaskKindsTest, MoneyTasksCountOnlyTheirDirectionAndUseTheMoneyFormat) {
    // The target of 0 is not used for money kinds; both tasks aim at the shared amount of 100.
    auto collect = Fresh(TaskType::CollectMoney, 0);
    auto spend = Fresh(TaskType::SpendMoney, 0);
    CurrenciesController::Add(Currency::Type::Money, 40);
    EXPECT_EQ(collect->Value(), 40);
    EXPECT_EQ(spend->Value(), 0);
    CurrenciesController::Substract(Currency::Type::Money, 30);
    EXPECT_EQ(collect->Value(), 40);
    EXPECT_EQ(spend->Value(), 30);
    CurrenciesController::Add(Currency::Type::Gems, 500);  // not money
    EXPECT_EQ(collect->Value(), 40);

    // Built with the same formatter as the task's text, so the test holds whatever the money
    // format is.
    const std::string progress = CurrenciesHelper::Format(40) + "/" + CurrenciesHelper::Format(100);
    EXPECT_EQ(collect->GetProgressbarText(), progress);
    EXPECT_EQ(collect->GetDescription(), "Do it " + CurrenciesHelper::Format(100) + " times");
}

TEST_F(TaskKindsTest, AClaimPaysTheRewardOnceAndABrokenDescriptionIsShownAsWritten) {
    auto task = Fresh(TaskType::UnloadBoats, 1);
    // A single step completes a target of 1.
    counter->SetValue(counter->Value() + 1);
    ASSERT_TRUE(task->IsCompleted());
    const std::int32_t before = Money();
    task->GrantReward();
    // The second call must find the reward already granted: the balance rises by 33, not 66.
    task->GrantReward();
    EXPECT_EQ(Money(), before + 33);
    EXPECT_TRUE(task->IsRewardGranted());

    // Only {0} has a value, and the last brace is never closed. Text that cannot be formatted
    // comes back unchanged instead of failing. The edit shows too that the description is read
    // from the data on each call.
    datas.back()->taskDescription = "Unload {1} boats {";
    EXPECT_EQ(task->GetDescription(), "Unload {1} boats {");
}

TEST_F(TaskKindsTest, ACounterTaskWithoutACounterIsNotOffered) {
    // Built by hand because Data() always attaches the counter. The task is still created; a
    // missing counter shows only in IsAvailable, so whoever offers tasks has to ask it.
    auto d = std::make_shared<IntTaskData>();
    d->type = TaskType::CatchFish;
    auto task = d->CreateTask(TaskType::CatchFish);
    EXPECT_FALSE(task->IsAvailable());
    EXPECT_TRUE(Data(TaskType::CatchFish, 1)->CreateTask(TaskType::CatchFish)->IsAvailable());
    // Outside a port the dock kinds are not offered either.
    for (TaskType t : {TaskType::MakeFishcans, TaskType::SellFishcans, TaskType::MakeSushi, TaskType::MakePizza,
                       TaskType::SellPizza, TaskType::SellSushi, TaskType::ServeCustomers})
        EXPECT_FALSE(Data(t, 1)->CreateTask(t)->IsAvailable()) << static_cast<int>(t);
}

// Two neighbouring units are shown at most and the rest is dropped, not rounded: 3 h 59 min 59 s
// reads 3H59M. The smaller unit stays even at zero, as in 1M0S, and a time already past reads 0S.
TEST(TasksPanelTextTest, TheTimeLeftUsesTheLargestUnitsThatAreNotZero) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const Case cases[] = {{4 * 3600, "4H0M"},
                          {3 * 3600 + 59 * 60 + 59, "3H59M"},
                          {59 * 60 + 59, "59M59S"},
                          {60, "1M0S"},
                          {59, "59S"},
                          {0, "0S"},
                          {-5, "0S"}};
    for (const Case& c : cases) EXPECT_EQ(TasksPanelUI::TimeLeftText(c.seconds), c.text) << c.seconds;
}

}  // namespace
