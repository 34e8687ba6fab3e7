/*
 * Fades a canvas group to opaque or clear, either at once or with a tween that replaces the one
 * before it.
 */
#include "game/hud/UIFade.h"

#include "engine/core/Log.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void UIFade::Show(float duration, bool immediately) { FadeTo(1, duration, immediately); }

void UIFade::Hide(float duration, bool immediately) { FadeTo(0, duration, immediately); }

void UIFade::FadeTo(float alpha, float duration, bool immediately) {
    // Two fades on one group would fight over the alpha; the later request wins.
    if (fadeCase_) fadeCase_->Kill();
    fadeCase_ = nullptr;

    engine::CanvasGroup* group = fadeCanvasGroup.Get();
    if (!group) {
        engine::Log::Warning("[UIFade]: The fade canvas group is missing!");
        return;
    }
    if (immediately) {
        group->SetAlpha(alpha);
        return;
    }
    // A timed fade starts from the opposite end whatever the current alpha is: towards 1 it starts
    // at 0, and towards 0 it starts at 1.
    group->SetAlpha(1 - alpha);
    fadeCase_ = TweenExtensions::DOFade(group, alpha, duration, true, TweenType::Update);
}

}  // namespace Brightwell::HarborFalcon
