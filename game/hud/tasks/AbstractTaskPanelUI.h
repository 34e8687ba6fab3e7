#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/hud/tasks/TaskProgressBarBehavior.h"
#include "game/hud/tasks/TaskRewardInfo.h"

namespace Brightwell::HarborFalcon::Tasks {

// A row of the tasks panel: it rises into place while fading in, fills its bar, and when the
// bar reaches the end swaps its reward label for the claim button.
class AbstractTaskPanelUI : public engine::Component {
public:
    static constexpr float ROW_TIME = 0.3f;
    static constexpr float ROW_DROP = 50.0f;
    static constexpr float PROGRESS_TIME = 0.4f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTransform;
    TaskRewardInfo getButton;
    TaskRewardInfo rewardInfo;
    engine::Ref<TaskProgressBarBehavior> progressBar;

    void Awake() override;
    void OnDestroy() override;

    virtual void SetProgress(float fraction) = 0;
    virtual std::int32_t GetCountFromProgress(float fraction) const = 0;

    // In from below with f as the bar's goal (animated from 0 when above 0).
    void ShowRow(float fraction, bool showButton, SimpleCallback onCompleted);
    void ProgressAnimation(float to, float from, bool showButton, SimpleCallback onCompleted);
    void HideRowAnimation(SimpleCallback onCompleted);
    void HideRowInstantly();

    template <class V>
    void Fields(V& v) {
        v("canvasGroup", canvasGroup);
        v("rectTransform", rectTransform);
        v("getButton", getButton);
        v("rewardInfo", rewardInfo);
        v("progressBar", progressBar);
    }

protected:
    void KillRowTweens();
    // The row's rise into place (in) or its sink away, over ROW_TIME.
    void MoveRow(bool in, SimpleCallback onCompleted);
    float PANEL_POSITION_Y = 0;
    std::shared_ptr<TweenCase> panelCase;
    std::shared_ptr<TweenCase> progressCase;
};

}  // namespace Brightwell::HarborFalcon::Tasks
