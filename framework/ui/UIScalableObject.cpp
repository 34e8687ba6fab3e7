/*
 * Plays a widget's scale pops as two-leg tweens, one leg to the swollen size and one to the final
 * size. Show and Hide first stop the pop still running, then either set the end scale at once or
 * start a new tween and keep it, so at most one kept pop drives the scale.
 */
#include "framework/ui/UIScalableObject.h"

#include "engine/core/Transform.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell {

namespace {

constexpr float kLongLeg = 0.64f;
constexpr float kShortLeg = 0.36f;

engine::Transform* TransformOf(const engine::RectTransform* rect) { return rect ? rect->GetTransform() : nullptr; }

}  // namespace

void UIScalableObject::KillRunning() {
    // A pop that is still running would fight the new one over the scale.
    if (showHideCase_ && !showHideCase_->isCompleted) showHideCase_->Kill();
    showHideCase_.reset();
}

void UIScalableObject::Show(bool immediately, float scaleMultiplier) {
    KillRunning();
    engine::Transform* t = TransformOf(rect.Get());
    if (!t) return;
    if (immediately) {
        t->SetLocalScale(engine::Vector3::One());
        return;
    }
    // Each animated show starts from nothing, even when the widget is already visible. At 0.55 s
    // it grows to 1.1 in 0.352 s and settles in 0.198 s.
    t->SetLocalScale(engine::Vector3::Zero());
    showHideCase_ =
        TweenExtensions::DOPushScale(t, scaleMultiplier, 1.0f, kLongLeg * showHideDuration,
                                     kShortLeg * showHideDuration, Ease::Type::CubicOut, Ease::Type::CubicIn);
}

void UIScalableObject::Hide(bool immediately, float scaleMultiplier, std::function<void()> onCompleted) {
    KillRunning();
    engine::Transform* t = TransformOf(rect.Get());
    if (immediately || !t) {
        if (t) t->SetLocalScale(engine::Vector3::Zero());
        // Called before Hide returns, and also when there is no transform, so a caller waiting for
        // the end still goes on.
        if (onCompleted) onCompleted();
        return;
    }
    // Swells from the current scale, so a widget caught at 0.5 goes to 0.55 and then to 0 without
    // a jump.
    showHideCase_ = TweenExtensions::DOPushScale(t, t->LocalScale() * scaleMultiplier, engine::Vector3::Zero(),
                                                 kShortLeg * showHideDuration, kLongLeg * showHideDuration,
                                                 Ease::Type::CubicOut, Ease::Type::CubicIn);
    if (onCompleted && showHideCase_) showHideCase_->OnComplete(std::move(onCompleted));
}

}  // namespace Brightwell
