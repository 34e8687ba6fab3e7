/*
 * Runs the bonus row. Init shows the reward label, hides the claim button and works out whether
 * the bonus can be claimed before the row is shown with its progress. A click reaches
 * OnGetRewardButton, which pays and then has TasksController mark the bonus as taken in the save.
 */
#include "game/hud/tasks/TasksCompletedBehavior.h"

#include "framework/currencies/CurrenciesController.h"
#include "game/hud/tasks/TasksController.h"

namespace Brightwell::HarborFalcon::Tasks {

void TasksCompletedBehavior::Awake() {
    AbstractTaskPanelUI::Awake();
    if (engine::Button* button = getButton.button.Get()) {
        // The click handler holds a Ref, so it does nothing once the row is gone.
        engine::Ref<TasksCompletedBehavior> self(this);
        clickId = button->onClick.AddListener([self] {
            if (TasksCompletedBehavior* row = self.Get()) row->OnGetRewardButton();
        });
    }
}

void TasksCompletedBehavior::OnDestroy() {
    if (engine::Button* button = getButton.button.Get()) button->onClick.RemoveListener(clickId);
    AbstractTaskPanelUI::OnDestroy();
}

void TasksCompletedBehavior::Init(std::int32_t reward, std::int32_t doneCount, bool gotGemReward) {
    Reward = reward;
    getButton.Init(reward);
    rewardInfo.Init(reward);
    getButton.Hide(true, false);
    rewardInfo.Show(true, false);
    // Only a full batch whose bonus is still unclaimed pays.
    claimable = doneCount >= MAX_TASKS_COUNT && !gotGemReward;
    ShowRow(static_cast<float>(doneCount) / MAX_TASKS_COUNT, !gotGemReward, {});
}

void TasksCompletedBehavior::SetProgress(float fraction) {
    if (TaskProgressBarBehavior* bar = progressBar.Get())
        bar->SetProgress(fraction, GetCountFromProgress(fraction), MAX_TASKS_COUNT);
}

std::int32_t TasksCompletedBehavior::GetCountFromProgress(float fraction) const {
    // Truncates, so a step counts only when it is full: 0.5 gives 3 * 0.5 = 1.5, shown as 1/3.
    return static_cast<std::int32_t>(MAX_TASKS_COUNT * fraction);
}

void TasksCompletedBehavior::OnGetRewardButton() {
    if (!claimable) return;
    // Cleared before paying, so another click while the row animates out adds no more gems.
    claimable = false;
    CurrenciesController::Add(Currency::Type::Gems, Reward, true);
    HideRowAnimation({});
    getButton.Hide(false, false);
    TasksController::OnGotGemReward();
}

}  // namespace Brightwell::HarborFalcon::Tasks
