#include "game/port/ConverterFeedback.h"

#include <algorithm>

#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

namespace {

void KillCase(std::shared_ptr<TweenCase>& tween) {
    if (tween && tween->isActive) tween->Kill();
    tween = nullptr;
}

}  // namespace

void ConverterFullSign::Show() {
    isActive = true;
    if (engine::Canvas* c = indicatorCanvas.Get()) c->SetEnabled(true);
    KillCase(fadeCase);
    engine::Text* label = text.Get();
    if (!label) return;
    label->SetAlpha(0.0f);
    fadeCase = TweenExtensions::DOFade(label, 1.0f, FADE_TIME);
}

void ConverterFullSign::Hide() {
    isActive = false;
    KillCase(fadeCase);
    engine::Text* label = text.Get();
    if (!label) {
        if (engine::Canvas* c = indicatorCanvas.Get()) c->SetEnabled(false);
        return;
    }
    engine::Ref<engine::Canvas> target = indicatorCanvas;
    fadeCase = TweenExtensions::DOFade(label, 0.0f, FADE_TIME)->OnComplete([target] {
        if (engine::Canvas* c = target.Get()) c->SetEnabled(false);
    });
}

void ConverterFullSign::Clear() { KillCase(fadeCase); }

void ConverterBounce::Activate() {
    if (engine::Transform* t = transform.Get()) {
        restScale = t->LocalScale();
        restKnown = true;
    }
    bounceDepth = 1.0f;
}

void ConverterBounce::Bounce() {
    engine::Transform* t = transform.Get();
    if (!t || !t->GetGameObject()->ActiveInHierarchy()) return;
    if (!restKnown) Activate();
    const bool interrupted = bounceCase && bounceCase->isActive;
    bounceDepth = interrupted ? std::min(bounceDepth + DEPTH_STEP, std::max(1.0f, maxBounceDepth)) : 1.0f;
    KillCase(bounceCase);
    t->SetLocalScale(restScale);
    const engine::Vector3 stretch = engine::Vector3::One() + (bounceScale - engine::Vector3::One()) * bounceDepth;
    const engine::Vector3 peak{restScale.x * stretch.x, restScale.y * stretch.y, restScale.z * stretch.z};
    const float half = std::max(0.0f, bounceDuration) * 0.5f;
    isActive = true;
    bounceCase = TweenExtensions::DOPushScale(t, peak, restScale, half, half, Ease::Type::SineOut, Ease::Type::SineIn);
}

void ConverterBounce::Clear() {
    KillCase(bounceCase);
    isActive = false;
    bounceDepth = 1.0f;
    if (engine::Transform* t = transform.Get(); t && restKnown) t->SetLocalScale(restScale);
}

}  // namespace Brightwell::HarborFalcon
