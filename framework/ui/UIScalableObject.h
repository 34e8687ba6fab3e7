#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

// A widget that pops in and out by scale (close buttons and the like). Showing overshoots to
// factor x 1 and settles at 1; hiding swells by the factor and shrinks to 0. The overshoot
// takes 64 % of the duration on the way in and the swell 36 % on the way out.
class UIScalableObject {
public:
    static constexpr float kDefaultShowHideDuration = 0.55f;

    engine::RectTransform* RectTransform() const { return rect.Get(); }
    float ShowHideDuration() const { return showHideDuration; }

    void Show(bool immediately = false, float scaleMultiplier = 1.1f);
    void Hide(bool immediately = false, float scaleMultiplier = 1.1f, std::function<void()> onCompleted = nullptr);

    // The running pop, if any (a new Show or Hide replaces it).
    const std::shared_ptr<TweenCase>& ShowHideCase() const { return showHideCase_; }

    // Authored.
    float showHideDuration = kDefaultShowHideDuration;
    engine::Ref<engine::RectTransform> rect;

    template <class V>
    void Fields(V& v) {
        v("showHideDuration", showHideDuration);
        v("rect", rect);
    }

private:
    void KillRunning();

    std::shared_ptr<TweenCase> showHideCase_;
};

}  // namespace Brightwell
