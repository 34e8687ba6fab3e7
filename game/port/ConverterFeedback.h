#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/JuicyBounce.h"

namespace Brightwell::HarborFalcon {

// The "full" sign over a converter's input pile: a world canvas whose text fades in and out.
// A plain record held by the converter.
class ConverterFullSign {
public:
    static constexpr float FADE_TIME = 0.2f;

    engine::Ref<engine::Canvas> indicatorCanvas;
    engine::Ref<engine::Text> text;

    bool IsActive() const { return isActive; }
    // Canvas on; the text fades in from transparent.
    void Show();
    // The text fades out, then the canvas goes off.
    void Hide();
    void Clear();

    template <class V>
    void Fields(V& v) {
        v("indicatorCanvas", indicatorCanvas);
        v("text", text);
    }

private:
    bool isActive = false;
    std::shared_ptr<TweenCase> fadeCase;
};

// The machine's scale bounce is the shared squash-and-stretch bounce.
using ConverterBounce = JuicyBounce;

}  // namespace Brightwell::HarborFalcon
