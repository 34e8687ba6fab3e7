/*
 * Switches the widget between a task view and a button view, fading one out before the other comes
 * in. Init chooses the first view, ReplaceTask and ShowJustButton move on from the target then
 * held, and Follow ties the progress bar to that target's events. The event handles belong to the
 * current target, so StopFollowing must run before the target changes while they are live. Delayed
 * callbacks keep a Ref to the widget and look it up again when they run.
 */
#include "game/hud/tasks/TasksGameUI.h"

#include "engine/core/Log.h"
#include "framework/audio/AudioController.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/hud/tasks/TaskRewardInfo.h"
#include "game/hud/tasks/TasksController.h"

namespace Brightwell::HarborFalcon::Tasks {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* g = object.Get()) g->SetActive(active);
}
void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
}
}  // namespace

void TasksGameUI::Awake() {
    // Both views start inactive and at alpha 0, so the first fade rises from nothing.
    SetActive(taskInfoObject, false);
    SetActive(buttonObject, false);
    SetAlpha(taskInfoCanvasGroup, 0);
    SetAlpha(buttonCanvasGroup, 0);
    engine::Ref<TasksGameUI> self(this);
    // One handler serves both buttons, but each registration has its own id, which OnDestroy needs
    // to remove it.
    const auto clicked = [self] {
        if (TasksGameUI* widget = self.Get()) widget->OnButtonClicked();
    };
    if (engine::Button* b = button.Get()) clickId = b->onClick.AddListener(clicked);
    if (engine::Button* b = infoButton.Get()) infoClickId = b->onClick.AddListener(clicked);
}

void TasksGameUI::OnDestroy() {
    StopFollowing();
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(clickId);
    if (engine::Button* b = infoButton.Get()) b->onClick.RemoveListener(infoClickId);
    for (auto* c : {&buttonCase, &infoCase, &iconCase, &descriptionCase})
        if (*c) (*c)->Kill();
}

bool TasksGameUI::IsButtonShown() const {
    const engine::GameObject* g = buttonObject.Get();
    return g && g->ActiveSelf();
}
bool TasksGameUI::IsTaskShown() const {
    const engine::GameObject* g = taskInfoObject.Get();
    return g && g->ActiveSelf();
}

// Each slot runs one fade at a time, so the old one is killed first. Without a group FadeGroup
// returns null and done runs at once, which keeps a hide-then-show chain going.
void TasksGameUI::Fade(std::shared_ptr<TweenCase>& slot, engine::CanvasGroup* group, float to, SimpleCallback done) {
    if (slot) slot->Kill();
    slot = FadeGroup(group, to, FADE_TIME);
    if (slot) slot->OnComplete([done] { done(); });
    else done();
}

void TasksGameUI::Init(std::shared_ptr<AbstractTask> task) {
    StopFollowing();
    target = std::move(task);
    // A null or already claimed task still becomes the target, but neither view changes.
    if (!target || target->IsRewardGranted()) return;
    if (target->IsCompleted()) ShowRewardButton();
    else ShowInfoPanel();
}

void TasksGameUI::ShowRewardButton() {
    SetActive(buttonObject, true);
    Fade(buttonCase, buttonCanvasGroup.Get(), 1, {});
}

void TasksGameUI::HideButton(SimpleCallback onCompleted) {
    engine::Ref<engine::GameObject> object(buttonObject.Get());
    // The object is deactivated only when the fade ends, since doing it earlier would cut the fade
    // off. The caller's callback follows, so the next view comes in after this one has gone.
    Fade(buttonCase, buttonCanvasGroup.Get(), 0, [object, onCompleted] {
        if (engine::GameObject* g = object.Get()) g->SetActive(false);
        onCompleted();
    });
}

void TasksGameUI::ShowInfoPanel() {
    SetActive(taskInfoObject, true);
    Fade(infoCase, taskInfoCanvasGroup.Get(), 1, {});
    // Without a target the view still fades in, with its icon, text and bar left as they were.
    if (!target) return;
    if (TaskProgressBarBehavior* bar = progressBar.Get()) bar->SetProgress(*target);
    if (engine::Image* icon = taskInfoIcon.Get()) icon->SetSprite(target->Data() ? target->Data()->taskIcon : "");
    if (engine::Text* text = taskInfoText.Get()) text->SetText(target->GetDescription());
    Follow();
}

void TasksGameUI::HideInfoPanel(SimpleCallback onCompleted) {
    engine::Ref<engine::GameObject> object(taskInfoObject.Get());
    Fade(infoCase, taskInfoCanvasGroup.Get(), 0, [object, onCompleted] {
        if (engine::GameObject* g = object.Get()) g->SetActive(false);
        onCompleted();
    });
}

void TasksGameUI::Follow() {
    StopFollowing();
    if (!target) return;
    engine::Ref<TasksGameUI> self(this);
    // The event carries no value, so the bar is redrawn from what the target holds at that moment.
    valueHandle = target->OnValueChanged.Add([self] {
        TasksGameUI* widget = self.Get();
        if (widget && widget->target)
            if (TaskProgressBarBehavior* bar = widget->progressBar.Get()) bar->SetProgress(*widget->target);
    });
    // Completion turns the task view into the button view: the panel fades out, and only then does
    // the button fade in.
    completedHandle = target->OnCompleted.Add([self](AbstractTask*) {
        TasksGameUI* widget = self.Get();
        if (!widget) return;
        widget->StopFollowing();
        widget->HideInfoPanel([self] {
            if (TasksGameUI* w = self.Get()) w->ShowRewardButton();
        });
    });
}

void TasksGameUI::StopFollowing() {
    if (!target) return;
    target->OnValueChanged.Remove(valueHandle);
    target->OnCompleted.Remove(completedHandle);
    // Cleared so that a later call, perhaps with another target, does not use the old target's
    // handles.
    valueHandle = completedHandle = 0;
}

// Leaves the widget with a button and no target. An unfinished target is unfollowed before it is
// reset, because StopFollowing does nothing without one.
void TasksGameUI::ShowJustButton() {
    engine::Ref<TasksGameUI> self(this);
    if (!target) {
        ShowRewardButton();
    } else if (!target->IsCompleted()) {
        StopFollowing();
        target.reset();
        HideInfoPanel([self] {
            if (TasksGameUI* w = self.Get()) w->ShowRewardButton();
        });
    } else {
        target.reset();  // its button is already up
    }
}

// Used between two unfinished tasks: the view stays up while its icon and text fade out, change at
// alpha 0 and fade back in, 0.2 + 0.2 = 0.4 seconds in all. ReplaceTask has already unfollowed the
// old target, so only the new one is attached here.
void TasksGameUI::SwapInPlace(std::shared_ptr<AbstractTask> task) {
    target = std::move(task);
    Follow();
    engine::Ref<TasksGameUI> self(this);
    if (engine::Image* icon = taskInfoIcon.Get()) {
        if (iconCase) iconCase->Kill();
        engine::Ref<engine::Image> kept(icon);
        iconCase = TweenExtensions::DOFade(icon, 0, FADE_TIME)->OnComplete([self, kept] {
            TasksGameUI* w = self.Get();
            engine::Image* i = kept.Get();
            if (!w || !i || !w->target) return;
            // Read from the widget's target now, not from the task the swap began with, so a
            // target set during the fade is the one shown.
            i->SetSprite(w->target->Data() ? w->target->Data()->taskIcon : "");
            w->iconCase = TweenExtensions::DOFade(i, 1, FADE_TIME);
        });
    }
    if (engine::Text* text = taskInfoText.Get()) {
        if (descriptionCase) descriptionCase->Kill();
        engine::Ref<engine::Text> kept(text);
        descriptionCase = TweenExtensions::DOFade(text, 0, FADE_TIME)->OnComplete([self, kept] {
            TasksGameUI* w = self.Get();
            engine::Text* t = kept.Get();
            if (!w || !t || !w->target) return;
            t->SetText(w->target->GetDescription());
            w->descriptionCase = TweenExtensions::DOFade(t, 1, FADE_TIME);
            if (TaskProgressBarBehavior* bar = w->progressBar.Get()) bar->SetProgress(*w->target);
        });
    }
}

// The states of the old and new tasks decide the change. Unfinished to unfinished swaps the
// contents in place, unfinished to completed trades the panel for the button, and completed to
// unfinished trades the button for the panel.
void TasksGameUI::ReplaceTask(std::shared_ptr<AbstractTask> task) {
    if (!task) return;
    engine::Ref<TasksGameUI> self(this);
    if (!target) {
        Init(std::move(task));
    } else if (!target->IsCompleted()) {
        StopFollowing();
        if (!task->IsCompleted()) {
            SwapInPlace(std::move(task));
        } else {
            target = std::move(task);
            HideInfoPanel([self] {
                if (TasksGameUI* w = self.Get()) w->ShowRewardButton();
            });
        }
    } else if (!task->IsCompleted()) {
        // Set before the fade, because ShowInfoPanel fills the view from the target when the
        // button has gone.
        target = std::move(task);
        HideButton([self] {
            if (TasksGameUI* w = self.Get()) w->ShowInfoPanel();
        });
    }
}

void TasksGameUI::OnButtonClicked() {
    AudioController::PlaySound(AudioController::Sounds().buttonSound);
    engine::Log::Info("Button Clocked");
    TasksController::OpenPanel();
}

}  // namespace Brightwell::HarborFalcon::Tasks
