/*
 * Fades a panel in over the screen and out again, and reports the end of each fade through a
 * callback. Show runs alpha from 0 to 1; Hide takes it to 0, then calls back and disables the
 * canvas. The callbacks are read when a fade ends, so SetCallbacks must have run by then; an empty
 * one is skipped.
 */
#include "game/hud/UILoading.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void UILoading::SetCallbacks(TweenCallback fadeInCallback, TweenCallback fadeOutCallback) {
    fadeInCallback_ = std::move(fadeInCallback);
    fadeOutCallback_ = std::move(fadeOutCallback);
}

void UILoading::Show() {
    engine::CanvasGroup* panel = fadePanel.Get();
    if (!panel) {
        engine::Log::Warning("[UILoading]: The fade panel is missing!");
        // Without a panel there is no fade to wait for, so the callback runs at once and the level
        // switch can go on.
        if (fadeInCallback_) fadeInCallback_();
        return;
    }
    panel->SetAlpha(0);
    engine::Ref<UILoading> self(this);
    fadeCase_ = TweenExtensions::DOFade(panel, 1, FADE_IN_DURATION);
    fadeCase_->OnComplete([self] {
        UILoading* page = self.Get();
        if (page && page->fadeInCallback_) page->fadeInCallback_();
    });
}

void UILoading::Hide() {
    engine::Ref<UILoading> self(this);
    auto finish = [self] {
        UILoading* page = self.Get();
        if (!page) return;
        if (page->fadeOutCallback_) page->fadeOutCallback_();
        page->DisableCanvas();
    };
    engine::CanvasGroup* panel = fadePanel.Get();
    if (!panel) {
        engine::Log::Warning("[UILoading]: The fade panel is missing!");
        finish();
        return;
    }
    fadeCase_ = TweenExtensions::DOFade(panel, 0, FADE_OUT_DURATION);
    fadeCase_->OnComplete(finish);
}

void RegisterLoadingComponents() { engine::ComponentRegistry::Register<UILoading>("UILoading"); }

}  // namespace Brightwell::HarborFalcon
