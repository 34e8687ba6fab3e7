/*
 * Slides the tasks panel in and out and fills its rows one after another. OpenPanel stores the
 * tasks and starts a routine that hides the rows, waits for the panel and then sets each row up,
 * with the bonus row last. ReplaceTasks does a similar staggered pass for a new batch while the
 * panel's object is active. Awake must run before Show, because it records the resting position
 * that the slide ends at.
 */
#include "game/hud/tasks/TasksPanelUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "framework/audio/AudioController.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon::Tasks {

void TasksPanelUI::Awake() {
    CacheComponents();
    if (engine::RectTransform* rect = rectTransform.Get()) PANEL_POSITION = rect->AnchoredPosition();
    if (engine::Button* button = closeButton.Get()) {
        engine::Ref<TasksPanelUI> self(this);
        closeClickId = button->onClick.AddListener([self] {
            if (TasksPanelUI* page = self.Get()) page->CloseButton();
        });
    }
}

void TasksPanelUI::OnDestroy() {
    if (engine::Button* button = closeButton.Get()) button->onClick.RemoveListener(closeClickId);
    if (panelCase) panelCase->Kill();
}

void TasksPanelUI::Slide(engine::Vector2 to, Ease::Type ease, SimpleCallback onCompleted) {
    // Two slides would both write the position, so the earlier one is stopped first.
    if (panelCase) panelCase->Kill();
    engine::RectTransform* rect = rectTransform.Get();
    // With nothing to move the callback still runs, so Hide can disable the canvas even then.
    if (!rect) {
        onCompleted();
        return;
    }
    panelCase = TweenExtensions::DOAnchoredPosition(rect, to, SLIDE_TIME)->SetEasing(ease)->OnComplete([onCompleted] {
        onCompleted();
    });
}

void TasksPanelUI::Show() {
    AudioController::PlaySound(AudioController::Sounds().windowOpening);
    EnableCanvas();
    // Placed at the start point each time, so the panel slides the whole way in wherever it was
    // left.
    if (engine::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition(PANEL_START_POSITION);
    Slide(PANEL_POSITION, Ease::Type::SineOut, {});
}

void TasksPanelUI::Hide() {
    for (const auto& row : taskUIList)
        if (TaskItemUI* r = row.Get()) r->Hide();
    engine::Ref<TasksPanelUI> self(this);
    // The canvas stays enabled until the slide ends, or the panel would vanish before moving out.
    Slide(PANEL_START_POSITION, Ease::Type::SineIn, [self] {
        if (TasksPanelUI* page = self.Get()) page->DisableCanvas();
    });
}

void TasksPanelUI::OpenPanel(std::vector<std::shared_ptr<AbstractTask>> newTasks, bool gotGemReward) {
    // The panel has its own list of the shared tasks, so the controller can rebuild its list while
    // the rows are still appearing.
    tasks = std::move(newTasks);
    GetGameObject()->SetActive(true);
    StartRoutine(OpenRoutine(gotGemReward));
}

engine::Routine TasksPanelUI::OpenRoutine(bool gotGemReward) {
    Show();
    // Rows from an earlier opening are cleared at once, so old contents do not show during the
    // wait.
    for (const auto& row : taskUIList)
        if (TaskItemUI* r = row.Get()) r->HideRowInstantly();
    if (TasksCompletedBehavior* done = completedPanel.Get()) done->HideRowInstantly();
    co_await engine::Wait::Seconds(ROWS_DELAY);
    for (std::size_t i = 0; i < taskUIList.size(); ++i) {
        // The row is looked up again after each wait. A row with no task stays hidden but still
        // takes its ROW_DELAY.
        if (TaskItemUI* r = taskUIList[i].Get(); r && i < tasks.size()) r->Init(tasks[i]);
        co_await engine::Wait::Seconds(ROW_DELAY);
    }
    // Comes last, and counts the completed tasks at this moment rather than when the panel was
    // opened.
    if (TasksCompletedBehavior* done = completedPanel.Get())
        done->Init(GEM_REWARD, GetAmountOfDoneTasks(), gotGemReward);
}

void TasksPanelUI::ReplaceTasks(std::vector<std::shared_ptr<AbstractTask>> newTasks) {
    if (!GetGameObject()->ActiveSelf()) return;
    tasks = std::move(newTasks);
    StartRoutine(ReplaceRoutine());
}

engine::Routine TasksPanelUI::ReplaceRoutine() {
    // All rows are told to leave, one ROW_DELAY apart, before the first is filled again, so the
    // old and new batches do not mix.
    for (const auto& row : taskUIList) {
        if (TaskItemUI* r = row.Get()) r->HideAnimation();
        co_await engine::Wait::Seconds(ROW_DELAY);
    }
    for (std::size_t i = 0; i < taskUIList.size(); ++i) {
        if (TaskItemUI* r = taskUIList[i].Get(); r && i < tasks.size()) r->Init(tasks[i]);
        co_await engine::Wait::Seconds(ROW_DELAY);
    }
}

std::int32_t TasksPanelUI::GetAmountOfDoneTasks() const {
    return static_cast<std::int32_t>(std::count_if(tasks.begin(), tasks.end(),
                                                   [](const auto& t) { return t && t->IsCompleted(); }));
}

// Shows the two largest units that matter: 3725 seconds gives 1 hour and 62 % 60 = 2 minutes,
// "1H2M", while 125 gives "2M5S". A negative time, once the deadline has passed, becomes "0S".
std::string TasksPanelUI::TimeLeftText(std::int64_t secondsLeft) {
    const std::int64_t s = std::max<std::int64_t>(secondsLeft, 0);
    const std::int64_t hours = s / 3600, minutes = s / 60 % 60, seconds = s % 60;
    if (hours > 0) return fmt::format("{}H{}M", hours, minutes);
    if (minutes > 0) return fmt::format("{}M{}S", minutes, seconds);
    return fmt::format("{}S", seconds);
}

void TasksPanelUI::UpdateTick(std::int64_t secondsLeft) {
    if (engine::Text* text = timeLeftText.Get()) text->SetText("NEXT TASKS IN: " + TimeLeftText(secondsLeft));
}

}  // namespace Brightwell::HarborFalcon::Tasks
