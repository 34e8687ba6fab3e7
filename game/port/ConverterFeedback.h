#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"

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

// A squash-and-stretch bounce of the machine's body. A bounce that comes while the previous
// one still runs goes a little deeper, up to a limit, so a busy machine looks busier.
class ConverterBounce {
public:
    static constexpr float DEPTH_STEP = 0.05f;

    engine::Ref<engine::Transform> transform;
    float bounceDuration = 0.2f;
    float maxBounceDepth = 1.3f;
    // The scale factor per axis at the deepest point of a bounce of depth 1.
    engine::Vector3 bounceScale{1.08f, 0.9f, 1.08f};

    // Remembers the rest scale; called once the object is set up.
    void Activate();
    void Bounce();
    // Stops a running bounce and puts the body back at rest.
    void Clear();
    bool IsActive() const { return isActive; }
    float Depth() const { return bounceDepth; }

    template <class V>
    void Fields(V& v) {
        v("transform", transform);
        v("bounceDuration", bounceDuration);
        v("maxBounceDepth", maxBounceDepth);
        v("bounceScale", bounceScale);
    }

private:
    bool isActive = false;
    bool restKnown = false;
    engine::Vector3 restScale = engine::Vector3::One();
    float bounceDepth = 1.0f;
    std::shared_ptr<TweenCase> bounceCase;
};

}  // namespace Brightwell::HarborFalcon
