/*
 * Slides a window panel in or out while its backdrop fades. Each direction first kills the tweens
 * of the previous one, so the two never pull on the same objects together.
 */
#include "game/hud/WindowSlide.h"

#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void WindowSlide::Kill() {
    if (fadeCase) fadeCase->Kill();
    if (panelCase) panelCase->Kill();
    fadeCase.reset();
    panelCase.reset();
}

void WindowSlide::In(engine::Image* fade, engine::RectTransform* panel, engine::Vector2 shown, engine::Vector2 hidden) {
    Kill();
    if (fade) {
        fade->SetAlpha(0.0f);
        fadeCase = TweenExtensions::DOFade(fade, FADE_ALPHA, MOVE_TIME);
    }
    if (panel) {
        // Placed at the hidden spot first, so the slide has its full distance to cover.
        panel->SetAnchoredPosition(hidden);
        panelCase = TweenExtensions::DOAnchoredPosition(panel, shown, MOVE_TIME);
        panelCase->SetEasing(Ease::Type::CircOut);
    }
}

void WindowSlide::Out(engine::Image* fade, engine::RectTransform* panel, engine::Vector2 hidden,
                      std::function<void()> done) {
    Kill();
    if (fade) fadeCase = TweenExtensions::DOFade(fade, 0.0f, MOVE_TIME);
    if (!panel) {
        // With no panel there is no slide to wait for, so the callback runs immediately and the
        // caller still gets its completion.
        if (done) done();
        return;
    }
    panelCase = TweenExtensions::DOAnchoredPosition(panel, hidden, MOVE_TIME);
    panelCase->SetEasing(Ease::Type::CircIn)->OnComplete(std::move(done));
}

}  // namespace Brightwell::HarborFalcon
