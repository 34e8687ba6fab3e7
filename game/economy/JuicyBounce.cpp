/*
 * Scales a transform along curves with a tween and lets a new hit take over from a running one.
 * Activate comes first, since it records the scale that the curves multiply. Bounce then runs the
 * time up to 1 through Apply, which remembers the time reached, and the next hit uses that to find
 * its start. Clear ends the cycle and restores the recorded scale.
 */
#include "game/economy/JuicyBounce.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon {

namespace {
// Bounds the refinement: a curve that never comes back to the value starts at 0.
constexpr int kMaxRefinements = 6;
}  // namespace

float JuicyBounce::GetStartBounceTime(const engine::AnimationCurve& curve, float value) {
    const float target = curve.Evaluate(value);
    for (int k = 0; k <= kMaxRefinements; ++k) {
        const float step = k == 0 ? SEARCH_STEP : SEARCH_STEP / (10.0f * static_cast<float>(k));
        const int steps = static_cast<int>(std::floor(1.0f / step + 0.5f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) * step;
            if (std::fabs(curve.Evaluate(t) - target) < SEARCH_TOLERANCE) return t;
        }
    }
    return 0.0f;
}

void JuicyBounce::Activate() {
    // A repeated call while active keeps the first scale; one made in mid-bounce would otherwise
    // take a squashed scale as the rest scale.
    if (engine::Transform* t = transform.Get(); t && !isActive) restScale = t->LocalScale();
    isActive = true;
}

void JuicyBounce::Apply(float t) {
    bounceValue = t;
    engine::Transform* target = transform.Get();
    if (!target) return;
    auto axis = [this, t](const engine::AnimationCurve& c) {
        // A factor of 1 stays 1 at any depth, while 0.8 at depth 1.05 becomes about 0.791. An axis
        // with an empty curve keeps its rest scale.
        return c.Length() == 0 ? 1.0f : std::pow(c.Evaluate(t), bounceDepth);
    };
    target->SetLocalScale({restScale.x * axis(bounceScaleX), restScale.y * axis(bounceScaleY),
                           restScale.z * axis(bounceScaleZ)});
}

void JuicyBounce::Bounce() {
    engine::Transform* t = transform.Get();
    if (!isActive || !t || !t->GetGameObject()->ActiveInHierarchy()) return;
    if (bounceCase && bounceCase->isActive) {
        bounceCase->Kill();
        // From depth 1 the first interruption gives 1.05 and the second 1.10; a cap below 1 counts
        // as 1.
        bounceDepth = std::min(bounceDepth + DEPTH_STEP, std::max(1.0f, maxBounceDepth));
    }
    bounceCase.reset();
    const float start = GetStartBounceTime(startSearchAxis == Axis::Y ? bounceScaleY : bounceScaleX, bounceValue);
    engine::Ref<engine::Transform> alive(t);
    bounceCase = Tween::DoFloat(start, 1.0f, std::max(0.0f, bounceDuration), [this, alive](float value) {
        if (alive) Apply(value);
    });
    if (!bounceCase) return;
    // The owner clears the bounce when it goes; a bounce whose object went with it is left alone.
    bounceCase->OnComplete([this, alive] {
        if (!alive) return;
        bounceValue = 0.0f;
        bounceDepth = 1.0f;
    });
}

void JuicyBounce::Clear() {
    // Killed first, so that no later tween step overwrites the restored scale.
    if (bounceCase && bounceCase->isActive) bounceCase->Kill();
    bounceCase.reset();
    bounceValue = 0.0f;
    bounceDepth = 1.0f;
    if (engine::Transform* t = transform.Get(); t && isActive) t->SetLocalScale(restScale);
    isActive = false;
}

}  // namespace Brightwell::HarborFalcon
