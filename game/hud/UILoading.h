#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"
#include "game/port/ILevelLoadingPage.h"

namespace Brightwell::HarborFalcon {

// The page that covers a level switch: it fades its panel in, tells the level loader it is
// opaque, and later fades out and closes.
class UILoading final : public UIPage, public ILevelLoadingPage {
public:
    static constexpr float FADE_IN_DURATION = 0.4f;
    static constexpr float FADE_OUT_DURATION = 0.8f;

    engine::Ref<engine::CanvasGroup> fadePanel;

    // Called when the panel is opaque, and when it has faded out (before the page closes).
    void SetCallbacks(TweenCallback fadeInCallback, TweenCallback fadeOutCallback) override;

    void Init() override {}
    void Show() override;
    void Hide() override;
    void Unload() override {}

    const std::shared_ptr<TweenCase>& FadeCase() const { return fadeCase_; }

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("fadePanel", fadePanel);
    }

private:
    TweenCallback fadeInCallback_;
    TweenCallback fadeOutCallback_;
    std::shared_ptr<TweenCase> fadeCase_;
};

// Makes the loading page readable from scene files (UIFade is a record read with its owner).
void RegisterLoadingComponents();

}  // namespace Brightwell::HarborFalcon
