#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// How the game's popups come and go: the dimming image fades in while the panel slides up from
// below the screen to its place (CircOut), and on closing the dimming fades out while the panel
// slides away (CircIn), calling back when it has gone (at once without a panel).
class PanelSlide {
public:
    static constexpr float TIME = 0.5f;

    void In(engine::Image* fade, float fadeAlpha, engine::RectTransform* panel, engine::Vector2 shown,
            engine::Vector2 hidden);
    void Out(engine::Image* fade, engine::RectTransform* panel, engine::Vector2 hidden, std::function<void()> gone);
    void Kill();

private:
    std::shared_ptr<TweenCase> fadeCase;
    std::shared_ptr<TweenCase> panelCase;
};

}  // namespace Brightwell::HarborFalcon
