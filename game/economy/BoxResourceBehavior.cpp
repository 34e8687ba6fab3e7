/*
 * Passes items to an inner storage and runs the closing of the box once that is full. Store
 * schedules CloseBox, which triggers the animation; the animation's end event reaches
 * BoxAnimHandler, which calls OnClosed. Without a usable animator CloseBox calls OnClosed
 * directly, so the sequence still ends.
 */
#include "game/economy/BoxResourceBehavior.h"

#include "engine/core/GameObject.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

bool BoxResourceBehavior::IsFull() const {
    const StorageBehavior* inner = storage.Get();
    return !inner || inner->IsFull();
}

bool BoxResourceBehavior::Store(ResourceBehavior* item) {
    StorageBehavior* inner = storage.Get();
    if (!inner) return false;
    inner->Store(item);
    // The result tells whether the box is full after the call, not whether this item was accepted.
    if (!inner->IsFull()) return false;
    // A further call on a full box keeps the pending close instead of scheduling a second one.
    if (closeCall && closeCall->isActive) return true;
    // The delayed call holds a reference, so a box destroyed during the half second is skipped.
    engine::Ref<BoxResourceBehavior> self(this);
    closeCall = Tween::DelayedCall(kCloseDelay, [self] {
        if (BoxResourceBehavior* box = self.Get()) box->CloseBox();
    });
    return true;
}

void BoxResourceBehavior::CloseBox() {
    closeCall = nullptr;
    engine::Animator* a = animator.Get();
    if (a && a->IsActiveAndEnabled() && a->HasParameter("Close")) {
        a->SetTrigger("Close");
        return;
    }
    // Nothing would ever report the end of the animation: the box is closed now.
    OnClosed();
}

void BoxResourceBehavior::OnClosed() {
    // Listeners run while the items are still inside; clearing first would show them an empty box.
    if (OnBoxClosed) OnBoxClosed();
    if (StorageBehavior* inner = storage.Get()) inner->Clear();
}

void BoxResourceBehavior::Shrink() {
    // Two running tweens would both drive the same scale.
    if (shrinkTween && shrinkTween->isActive) shrinkTween->Kill();
    shrinkTween = TweenExtensions::DOScale(GetTransform(), 0.6f, 0.3f)->SetEasing(Ease::Type::SineInOut);
}

void BoxResourceBehavior::Clear() {
    if (StorageBehavior* inner = storage.Get()) inner->Clear();
    // Switching the object off leads to OnDisable, which kills a pending close; the shrink tween
    // is not covered there and is killed below.
    GetGameObject()->SetActive(false);
    if (shrinkTween && shrinkTween->isActive) shrinkTween->Kill();
    shrinkTween = nullptr;
}

void BoxResourceBehavior::OnDisable() {
    // A box back in its pool must not close itself later.
    if (closeCall && closeCall->isActive) closeCall->Kill();
    closeCall = nullptr;
}

void BoxAnimHandler::Awake() {
    RegisterMessageHandler(kClosedEvent, [this](const std::string&) { OnBoxClosed(); });
}

void BoxAnimHandler::OnBoxClosed() {
    if (BoxResourceBehavior* b = box.Get()) b->OnClosed();
}

}  // namespace Brightwell::HarborFalcon
