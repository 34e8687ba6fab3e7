/*
 * Fills a reward view's text and fades the view in or out. Show activates the object before its
 * alpha rises, while a faded Hide deactivates it only once the alpha has reached zero. Both use
 * one fade slot, so a new call replaces the fade in progress. When instant, or without a canvas
 * group, the end state and the callback come before the call returns.
 */
#include "game/hud/tasks/TaskRewardInfo.h"

#include <fmt/format.h>

#include "framework/currencies/CurrenciesHelper.h"
#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon::Tasks {

std::shared_ptr<TweenCase> FadeGroup(engine::CanvasGroup* group, float to, float time) {
    if (!group) return nullptr;
    // The tween outlives this call, so it keeps a Ref and looks the group up on each step.
    engine::Ref<engine::CanvasGroup> target(group);
    return Tween::DoFloat(group->Alpha(), to, time, [target](float a) {
        if (engine::CanvasGroup* g = target.Get()) g->SetAlpha(a);
    });
}

void TaskRewardInfo::Init(std::int32_t amount) {
    engine::Text* label = text.Get();
    if (!label) return;
    const std::string money = CurrenciesHelper::Format(amount);
    try {
        // The format is a field, so fmt can check it only at run time; "{1}" would throw here, and
        // the bare amount is shown instead.
        label->SetText(fmt::format(fmt::runtime(format), money));
    } catch (const fmt::format_error&) {
        label->SetText(money);
    }
}

void TaskRewardInfo::Kill() {
    if (fadeCase) fadeCase->Kill();
    fadeCase.reset();
}

bool TaskRewardInfo::IsShown() const {
    const engine::GameObject* g = obj.Get();
    return g && g->ActiveSelf();
}

void TaskRewardInfo::Show(bool instantly, bool reset, SimpleCallback onCompleted) {
    if (engine::GameObject* g = obj.Get()) g->SetActive(true);
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
    engine::CanvasGroup* group = canvasGroup.Get();
    Kill();
    if (instantly || !group) {
        if (group) group->SetAlpha(1);
        onCompleted();
        return;
    }
    // Without reset the fade goes on from the present alpha, so a view caught at 0.5 rises from
    // there.
    if (reset) group->SetAlpha(0);
    fadeCase = FadeGroup(group, 1, FADE_TIME);
    if (fadeCase) fadeCase->OnComplete([onCompleted] { onCompleted(); });
}

void TaskRewardInfo::Hide(bool instantly, bool reset, SimpleCallback onCompleted) {
    // The button stops responding as the fade starts, while it can still be seen.
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    engine::CanvasGroup* group = canvasGroup.Get();
    Kill();
    if (instantly || !group) {
        if (engine::GameObject* g = obj.Get()) g->SetActive(false);
        if (group) group->SetAlpha(0);
        onCompleted();
        return;
    }
    if (reset) group->SetAlpha(1);
    engine::Ref<engine::GameObject> object(obj.Get());
    fadeCase = FadeGroup(group, 0, FADE_TIME);
    if (fadeCase)
        fadeCase->OnComplete([object, onCompleted] {
            if (engine::GameObject* g = object.Get()) g->SetActive(false);
            onCompleted();
        });
}

}  // namespace Brightwell::HarborFalcon::Tasks
