#pragma once

#include <limits>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// A squash-and-stretch scale bounce along three authored curves (time 0..1 to the scale factor
// of each axis). A hit while the previous bounce still runs goes a little deeper (the curves are
// raised to a growing power, up to maxBounceDepth) and resumes at the earliest point of the curve
// with the same scale, so the object never jumps. The bounced transform's scale at Activate is
// its rest scale; the curves scale it.
class JuicyBounce {
public:
    static constexpr float DEPTH_STEP = 0.05f;
    static constexpr float SEARCH_STEP = 0.01f;
    static constexpr float SEARCH_TOLERANCE = 0.01f;

    enum class Axis { X, Y };

    // Authored.
    engine::Ref<engine::Transform> transform;
    float bounceDuration = 0.25f;
    float maxBounceDepth = std::numeric_limits<float>::infinity();
    engine::AnimationCurve bounceScaleX;
    engine::AnimationCurve bounceScaleY;
    engine::AnimationCurve bounceScaleZ;
    // The curve a restart looks up its start on (the money counter matches its height).
    Axis startSearchAxis = Axis::X;

    // Remembers the rest scale and lets Bounce play.
    void Activate();
    // Plays or restarts the bounce; nothing while not active or with the object switched off.
    void Bounce();
    // Stops a running bounce and puts the object back at rest.
    void Clear();
    bool IsActive() const { return isActive; }
    float BounceValue() const { return bounceValue; }
    float BounceDepth() const { return bounceDepth; }

    // The first time from 0 in steps of 0.01 whose curve value lies within 0.01 of the value at
    // `value`, refined with finer steps when the coarse walk finds none.
    static float GetStartBounceTime(const engine::AnimationCurve& curve, float value);

    template <class V>
    void Fields(V& v) {
        v("transform", transform);
        v("bounceDuration", bounceDuration);
        v("maxBounceDepth", maxBounceDepth);
        v("bounceScaleX", bounceScaleX);
        v("bounceScaleY", bounceScaleY);
        v("bounceScaleZ", bounceScaleZ);
    }

private:
    void Apply(float t);

    bool isActive = false;
    engine::Vector3 restScale = engine::Vector3::One();
    float bounceValue = 0.0f;
    float bounceDepth = 1.0f;
    std::shared_ptr<TweenCase> bounceCase;
};

}  // namespace Brightwell::HarborFalcon
