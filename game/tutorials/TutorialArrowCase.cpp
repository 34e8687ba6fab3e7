/*
 * Scales one pooled arrow in and out with at most one tween of its own at a time. Show and Hide
 * both kill the running tween first, then start the next from the scale they need. Switching the
 * object inactive is what hands it back, either at the end of the shrink or at once through
 * Disable.
 */
#include "game/tutorials/TutorialArrowCase.h"

#include <utility>

#include "engine/core/Transform.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

TutorialArrowCase::TutorialArrowCase(engine::GameObject* object) : arrowObject(object) {}

// A case forgotten while its arrow shrinks leaves the shrink running: its end puts the arrow away.
TutorialArrowCase::~TutorialArrowCase() = default;

// Two live tweens would both write the arrow's scale, so the old one is killed unless it has
// already completed.
void TutorialArrowCase::KillScale() {
    if (scaleTweenCase && !scaleTweenCase->isCompleted) scaleTweenCase->Kill();
    scaleTweenCase = nullptr;
}

void TutorialArrowCase::Show() {
    KillScale();
    engine::GameObject* g = arrowObject.Get();
    if (!g) return;
    g->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    scaleTweenCase = TweenExtensions::DOScale(g->GetTransform(), 1.0f, SCALE_TIME);
    // Without a tween the arrow would stay at the zero scale set above, so it jumps to full size.
    if (scaleTweenCase) scaleTweenCase->SetEasing(Ease::Type::SineOut);
    else g->GetTransform()->SetLocalScale(engine::Vector3::One());
}

void TutorialArrowCase::Hide(std::function<void()> onHidded) {
    KillScale();
    engine::GameObject* g = arrowObject.Get();
    if (!g) {
        Disable();
        // The callback runs even when the arrow is already gone, so a caller waiting for it can go
        // on.
        if (onHidded) onHidded();
        return;
    }
    scaleTweenCase = TweenExtensions::DOScale(g->GetTransform(), 0.0f, SCALE_TIME);
    // The completion captures the object and not this, because the case may be destroyed while the
    // shrink is still running.
    const engine::Ref<engine::GameObject> object = arrowObject;
    auto done = [object, onHidded = std::move(onHidded)] {
        if (engine::GameObject* arrow = object.Get()) arrow->SetActive(false);
        if (onHidded) onHidded();
    };
    if (!scaleTweenCase) {
        Disable();
        done();
        return;
    }
    isDisabled = true;  // nothing more may be asked of it from here on
    scaleTweenCase->SetEasing(Ease::Type::SineIn);
    scaleTweenCase->OnComplete(std::move(done));
}

void TutorialArrowCase::Disable() {
    if (engine::GameObject* g = arrowObject.Get()) g->SetActive(false);
    isDisabled = true;
}

engine::Vector3 TutorialArrowCase::Position() const {
    const engine::GameObject* g = arrowObject.Get();
    return g ? g->GetTransform()->Position() : engine::Vector3::Zero();
}

void TutorialArrowCase::SetPosition(engine::Vector3 position) {
    if (engine::GameObject* g = arrowObject.Get()) g->GetTransform()->SetPosition(position);
}

}  // namespace Brightwell::HarborFalcon
