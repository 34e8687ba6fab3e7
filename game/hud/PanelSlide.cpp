/*
 * Moves the dimming image and the panel with two parallel tweens and keeps their handles, so that
 * In and Out each cancel whatever motion is still running. A null image or panel is simply left
 * out.
 */
#include "game/hud/PanelSlide.h"

#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void PanelSlide::Kill() {
    if (fadeCase) fadeCase->Kill();
    if (panelCase) panelCase->Kill();
    fadeCase.reset();
    panelCase.reset();
}

void PanelSlide::In(engine::Image* fade, float fadeAlpha, engine::RectTransform* panel, engine::Vector2 shown,
                    engine::Vector2 hidden) {
    Kill();
    if (fade) {
        fade->SetAlpha(0.0f);
        fadeCase = TweenExtensions::DOFade(fade, fadeAlpha, TIME);
    }
    if (panel) {
        panel->SetAnchoredPosition(hidden);
        panelCase = TweenExtensions::DOAnchoredPosition(panel, shown, TIME);
        panelCase->SetEasing(Ease::Type::CircOut);
    }
}

void PanelSlide::Out(engine::Image* fade, engine::RectTransform* panel, engine::Vector2 hidden,
                     std::function<void()> gone) {
    Kill();
    if (fade) fadeCase = TweenExtensions::DOFade(fade, 0.0f, TIME);
    if (!panel) {
        // Calling an empty std::function throws, hence the test.
        if (gone) gone();
        return;
    }
    // No start position is set, unlike in In, so a panel closed halfway through its entry leaves
    // from where it stands.
    panelCase = TweenExtensions::DOAnchoredPosition(panel, hidden, TIME);
    panelCase->SetEasing(Ease::Type::CircIn)->OnComplete(std::move(gone));
}

}  // namespace Brightwell::HarborFalcon
