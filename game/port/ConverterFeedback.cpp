/*
 * Fades the sign's text in and out, with the canvas switched on before a fade-in and off once a
 * fade-out ends. Both directions share one tween, which is killed before the next starts, so two
 * fades never drive the same label.
 */
#include "game/port/ConverterFeedback.h"

#include <algorithm>

#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

namespace {

void KillCase(std::shared_ptr<TweenCase>& tween) {
    if (tween && tween->isActive) tween->Kill();
    tween = nullptr;
}

}  // namespace

void ConverterFullSign::Show() {
    isActive = true;
    if (engine::Canvas* c = indicatorCanvas.Get()) c->SetEnabled(true);
    KillCase(fadeCase);
    engine::Text* label = text.Get();
    if (!label) return;
    label->SetAlpha(0.0f);
    fadeCase = TweenExtensions::DOFade(label, 1.0f, FADE_TIME);
}

void ConverterFullSign::Hide() {
    isActive = false;
    KillCase(fadeCase);
    engine::Text* label = text.Get();
    if (!label) {
        if (engine::Canvas* c = indicatorCanvas.Get()) c->SetEnabled(false);
        return;
    }
    // The callback holds its own copy of the canvas Ref, so it does not need the sign to exist
    // when the fade ends.
    engine::Ref<engine::Canvas> target = indicatorCanvas;
    fadeCase = TweenExtensions::DOFade(label, 0.0f, FADE_TIME)->OnComplete([target] {
        if (engine::Canvas* c = target.Get()) c->SetEnabled(false);
    });
}

void ConverterFullSign::Clear() { KillCase(fadeCase); }

}  // namespace Brightwell::HarborFalcon
