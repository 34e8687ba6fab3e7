/*
 * Declares a widget that holds one target task and two views, each with its own object, canvas
 * group and button. Tasks come in through Init or ReplaceTask, and the private helpers keep the
 * event handles and fades matched to the target.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/hud/tasks/AbstractTask.h"
#include "game/hud/tasks/TaskProgressBarBehavior.h"

namespace Brightwell::HarborFalcon::Tasks {

// The game screen's tasks widget: the most advanced unclaimed task with its bar, or a button
// when a reward waits; a tap opens the tasks panel.
class TasksGameUI final : public engine::Component {
public:
    // Seconds for one fade; a change of view runs two in turn, 0.4 in all.
    static constexpr float FADE_TIME = 0.2f;

    engine::Ref<engine::GameObject> taskInfoObject;
    engine::Ref<engine::CanvasGroup> taskInfoCanvasGroup;
    engine::Ref<engine::Image> taskInfoIcon;
    engine::Ref<engine::Text> taskInfoText;
    engine::Ref<TaskProgressBarBehavior> progressBar;
    engine::Ref<engine::GameObject> buttonObject;
    engine::Ref<engine::CanvasGroup> buttonCanvasGroup;
    engine::Ref<engine::Button> button;      // on the button view
    engine::Ref<engine::Button> infoButton;  // on the task view

    void Awake() override;
    void OnDestroy() override;

    void Init(std::shared_ptr<AbstractTask> task);
    void ShowJustButton();
    // Hides the button view only; the target is kept.
    void HideButton(SimpleCallback onCompleted = {});
    // A null task is ignored, and without a current target this acts as Init.
    void ReplaceTask(std::shared_ptr<AbstractTask> task);
    void ShowRewardButton();
    void ShowInfoPanel();
    void OnButtonClicked();

    // Not an owning pointer, and null without a target. TasksController compares it with a task to
    // learn whether that task is the one held here.
    AbstractTask* Target() const { return target.get(); }
    bool IsButtonShown() const;
    bool IsTaskShown() const;

    template <class V>
    void Fields(V& v) {
        v("taskInfoObject", taskInfoObject);
        v("taskInfoCanvasGroup", taskInfoCanvasGroup);
        v("taskInfoIcon", taskInfoIcon);
        v("taskInfoText", taskInfoText);
        v("progressBar", progressBar);
        v("buttonObject", buttonObject);
        v("buttonCanvasGroup", buttonCanvasGroup);
        v("button", button);
        v("infoButton", infoButton);
    }

private:
    void HideInfoPanel(SimpleCallback onCompleted);
    void Follow();
    void StopFollowing();
    void SwapInPlace(std::shared_ptr<AbstractTask> task);
    static void Fade(std::shared_ptr<TweenCase>& slot, engine::CanvasGroup* group, float to, SimpleCallback done);

    // Shared ownership keeps the task alive here after the controller has dropped its list.
    std::shared_ptr<AbstractTask> target;
    // Both handles refer to the current target and are 0 when nothing is followed.
    Delegate<void()>::Handle valueHandle = 0;
    AbstractTask::CompletedCallback::Handle completedHandle = 0;
    // One slot for each faded element, so a new fade replaces only the one on the same element.
    std::shared_ptr<TweenCase> buttonCase, infoCase, iconCase, descriptionCase;
    int clickId = 0;
    int infoClickId = 0;
};

}  // namespace Brightwell::HarborFalcon::Tasks
