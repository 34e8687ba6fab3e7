#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// A full-screen dimmer behind a window, driven through its canvas group. The fades ignore the
// time scale, since windows open while the game is paused.
struct UIFade {
    engine::Ref<engine::CanvasGroup> fadeCanvasGroup;

    // To opaque: at once, or from clear over `duration` seconds.
    void Show(float duration, bool immediately = false);
    // To clear: at once, or from opaque over `duration` seconds.
    void Hide(float duration, bool immediately = false);

    // The running fade, if any; a new Show or Hide replaces it.
    const std::shared_ptr<TweenCase>& FadeCase() const { return fadeCase_; }

    template <class V>
    void Fields(V& v) {
        v("fadeCanvasGroup", fadeCanvasGroup);
    }

private:
    void FadeTo(float alpha, float duration, bool immediately);

    std::shared_ptr<TweenCase> fadeCase_;
};

}  // namespace Brightwell::HarborFalcon
