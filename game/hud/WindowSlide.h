#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// The way the game's windows come and go: the dimmer fades in while the panel slides up from
// below the screen, and out again the other way. A new slide stops the one running.
class WindowSlide {
public:
    static constexpr float FADE_ALPHA = 0.75f;
    static constexpr float MOVE_TIME = 0.5f;

    // The dimmer from clear to FADE_ALPHA, the panel from `hidden` to `shown` (CircOut).
    void In(engine::Image* fade, engine::RectTransform* panel, engine::Vector2 shown, engine::Vector2 hidden);
    // The dimmer to clear, the panel back to `hidden` (CircIn); `done` when it is there (at once
    // without a panel).
    void Out(engine::Image* fade, engine::RectTransform* panel, engine::Vector2 hidden, std::function<void()> done);
    void Kill();

private:
    std::shared_ptr<TweenCase> fadeCase;
    std::shared_ptr<TweenCase> panelCase;
};

}  // namespace Brightwell::HarborFalcon
