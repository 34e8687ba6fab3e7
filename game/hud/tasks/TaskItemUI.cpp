/*
 * Shows one task as a panel row and lets the player claim its reward. Init fills the widgets,
 * plays the entry animation and follows the task's events while it is incomplete. Completion swaps
 * the reward label for the claim button, and a claim pays, shows the checkmark and then tells
 * TasksController. The task is shared and can outlive the row, so subscriptions must be removed
 * before the row lets go of it.
 */
#include "game/hud/tasks/TaskItemUI.h"

#include <algorithm>

#include "framework/currencies/CurrenciesHelper.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/hud/tasks/TaskKinds.h"
#include "game/hud/tasks/TasksController.h"

namespace Brightwell::HarborFalcon::Tasks {

namespace {
bool IsMoneyTask(const AbstractTask* task) { return dynamic_cast<const AbstractMoneyTask*>(task) != nullptr; }
}  // namespace

void TaskItemUI::Awake() {
    AbstractTaskPanelUI::Awake();
    if (engine::Button* button = getButton.button.Get()) {
        engine::Ref<TaskItemUI> self(this);
        clickId = button->onClick.AddListener([self] {
            if (TaskItemUI* row = self.Get()) row->GetRewardButton();
        });
    }
}

void TaskItemUI::OnDestroy() {
    StopFollowing();
    // Removed before the base teardown, using the id that Awake stored.
    if (engine::Button* button = getButton.button.Get()) button->onClick.RemoveListener(clickId);
    if (checkmarkCase) checkmarkCase->Kill();
    if (iconCase) iconCase->Kill();
    AbstractTaskPanelUI::OnDestroy();
}

std::string TaskItemUI::CountText(std::int32_t count) const {
    const std::int32_t target = task ? task->Target() : 0;
    if (IsMoneyTask(task.get())) return CurrenciesHelper::Format(count) + "/" + CurrenciesHelper::Format(target);
    return std::to_string(count) + "/" + std::to_string(target);
}

void TaskItemUI::Init(std::shared_ptr<AbstractTask> newTask) {
    // Must come before the task is replaced, because the handles belong to the old task.
    StopFollowing();
    task = std::move(newTask);
    if (!task) return;
    if (engine::Image* image = icon.Get()) {
        image->GetGameObject()->SetActive(true);
        image->SetSprite(task->Data() ? task->Data()->taskIcon : std::string());
        // An earlier claim may have faded the icon out and deactivated it, so a reused row
        // restores both.
        engine::Color c = image->GetColor();
        c.a = 1;
        image->SetColor(c);
    }
    if (engine::Text* text = desctiptionText.Get()) text->SetText(task->GetDescription());
    getButton.Init(task->Reward());
    rewardInfo.Init(task->Reward());
    getButton.Hide(true, false);
    rewardInfo.Show(true, false);
    if (engine::Image* check = checkmarkImage.Get()) check->GetGameObject()->SetActive(false);
    if (TaskProgressBarBehavior* bar = progressBar.Get()) bar->SetProgress(0, CountText(0));

    // 30 of 120 gives 0.25. A target of 0 counts as a full bar, which also avoids dividing by
    // zero.
    const float fraction =
        task->Target() > 0 ? static_cast<float>(task->Value()) / static_cast<float>(task->Target()) : 1;
    engine::Ref<TaskItemUI> self(this);
    // An already claimed task gets no button; the callback shows its checkmark instead.
    ShowRow(fraction, !task->IsRewardGranted(), [self] {
        if (TaskItemUI* row = self.Get()) row->CheckmarkAnimation();
    });
    // A completed task needs no following, since the entry animation itself brings up the button.
    if (!task->IsCompleted()) Follow();
}

void TaskItemUI::Follow() {
    engine::Ref<TaskItemUI> self(this);
    valueHandle = task->OnValueChanged.Add([self] {
        TaskItemUI* row = self.Get();
        if (row && row->task)
            if (TaskProgressBarBehavior* bar = row->progressBar.Get()) bar->SetProgress(*row->task);
    });
    completedHandle = task->OnCompleted.Add([self](AbstractTask*) {
        TaskItemUI* row = self.Get();
        if (!row) return;
        // Completion ends the following, so later changes to the task no longer reach this row.
        row->StopFollowing();
        row->rewardInfo.Hide(false, false, [self] {
            if (TaskItemUI* r = self.Get()) r->getButton.Show(false, false);
        });
    });
}

void TaskItemUI::StopFollowing() {
    if (!task) return;
    task->OnValueChanged.Remove(valueHandle);
    task->OnCompleted.Remove(completedHandle);
    valueHandle = completedHandle = 0;
}

void TaskItemUI::SetProgress(float fraction) {
    if (TaskProgressBarBehavior* bar = progressBar.Get())
        bar->SetProgress(fraction, CountText(GetCountFromProgress(fraction)));
}

std::int32_t TaskItemUI::GetCountFromProgress(float fraction) const {
    const std::int32_t target = task ? task->Target() : 0;
    // Truncates toward zero: half of a target of 25 shows as 12. The clamp keeps the count between
    // 0 and the target.
    return static_cast<std::int32_t>(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(target));
}

void TaskItemUI::GetRewardButton() {
    // GrantReward does not check completion itself, so this guard keeps an unfinished task from
    // being paid.
    if (!task || !task->IsCompleted() || task->IsRewardGranted()) return;
    task->GrantReward();
    getButton.Hide(false, false);
    // Has to follow GrantReward, because the animation does nothing until the reward is marked as
    // granted.
    CheckmarkAnimation();
    TasksController::TrySwapGameUI(task.get());
}

void TaskItemUI::CheckmarkAnimation() {
    if (!task || !task->IsRewardGranted()) return;
    if (engine::Image* check = checkmarkImage.Get()) {
        check->GetGameObject()->SetActive(true);
        // Starts from transparent so that the fade to 1 is visible.
        engine::Color c = check->GetColor();
        c.a = 0;
        check->SetColor(c);
        if (checkmarkCase) checkmarkCase->Kill();
        checkmarkCase = TweenExtensions::DOFade(check, 1, CHECKMARK_TIME);
    }
    if (engine::Image* image = icon.Get()) {
        if (iconCase) iconCase->Kill();
        engine::Ref<engine::Image> kept(image);
        // Holds the image rather than the row, as only the image is needed when the fade ends.
        iconCase = TweenExtensions::DOFade(image, 0, CHECKMARK_TIME)->OnComplete([kept] {
            if (engine::Image* i = kept.Get()) i->GetGameObject()->SetActive(false);
        });
    }
}

void TaskItemUI::Hide() {
    // A completed task was either never followed or stopped being followed when it completed.
    if (task && !task->IsCompleted()) StopFollowing();
}

void TaskItemUI::HideAnimation() {
    Hide();
    HideRowAnimation({});
}

}  // namespace Brightwell::HarborFalcon::Tasks
