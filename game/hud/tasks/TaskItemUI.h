#pragma once

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/tasks/AbstractTask.h"
#include "game/hud/tasks/AbstractTaskPanelUI.h"

namespace Brightwell::HarborFalcon::Tasks {

// The tasks panel's row of one task: icon, description, bar, reward and claim button, and the
// checkmark once the reward is claimed.
class TaskItemUI final : public AbstractTaskPanelUI {
public:
    static constexpr float CHECKMARK_TIME = 0.2f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> checkmarkImage;
    engine::Ref<engine::Text> desctiptionText;

    void Awake() override;
    void OnDestroy() override;

    void Init(std::shared_ptr<AbstractTask> task);
    // Stops following the task unless it is completed.
    void Hide();
    void HideAnimation();
    // The claim button: pays a completed task once.
    void GetRewardButton();

    void SetProgress(float fraction) override;
    std::int32_t GetCountFromProgress(float fraction) const override;

    AbstractTask* Task() const { return task.get(); }

    template <class V>
    void Fields(V& v) {
        AbstractTaskPanelUI::Fields(v);
        v("icon", icon);
        v("checkmarkImage", checkmarkImage);
        v("desctiptionText", desctiptionText);
    }

private:
    void Follow();
    void StopFollowing();
    void CheckmarkAnimation();
    std::string CountText(std::int32_t count) const;

    std::shared_ptr<AbstractTask> task;
    Delegate<void()>::Handle valueHandle = 0;
    AbstractTask::CompletedCallback::Handle completedHandle = 0;
    std::shared_ptr<TweenCase> checkmarkCase;
    std::shared_ptr<TweenCase> iconCase;
    int clickId = 0;
};

}  // namespace Brightwell::HarborFalcon::Tasks
