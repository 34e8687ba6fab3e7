/*
 * Drives the travel point's visuals through its states: locked with the level shown, appearing,
 * opening, or open from the start. Init arms the lock, and UnlockObject only notifies the owner,
 * which is expected to start PlayUnlockAnimation itself. The opening and the already-open setup
 * share WakeCaptain, so both leave the captain in the same state.
 */
#include "game/progression/LockedByXpIndicatorTravel.h"

#include <utility>

#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void LockedByXpIndicatorTravel::SetLevelShown(bool shown) {
    if (engine::GameObject* star = starImage.Get()) star->SetActive(shown);
    if (engine::TextMesh* text = levelTextMesh.Get()) text->GetGameObject()->SetActive(shown);
}

void LockedByXpIndicatorTravel::WakeCaptain() {
    if (engine::Animator* captain = captainAnimator.Get()) captain->SetBool(CAPTAIN_ACTIVE, true);
    if (engine::GameObject* sleep = sleepParticle.Get()) sleep->SetActive(false);
}

void LockedByXpIndicatorTravel::Init(IXPLockable* lockable, LockedByXPItem item) {
    if (engine::TextMesh* text = levelTextMesh.Get()) text->SetText(LevelText(item));
    SetLevelShown(true);
    if (engine::GameObject* sleep = sleepParticle.Get()) sleep->SetActive(true);
    LockedByXpIndicatorBase::Init(lockable, item);
}

void LockedByXpIndicatorTravel::UnlockObject() {
    // The owner is notified first, ahead of the base's own unlock, so the port does not wait for
    // the captain to wake.
    NotifyUnlocked();
    LockedByXpIndicatorBase::UnlockObject();
}

void LockedByXpIndicatorTravel::PlayAppearAnimation() {
    engine::Transform* lock = lockAnimation ? lockAnimation->GetTransform() : nullptr;
    // Zero scale keeps the lock out of sight while the visuals grow; the tween's completion brings
    // it in.
    if (lock) lock->SetLocalScale(engine::Vector3::Zero());
    engine::GameObject* body = visuals.Get();
    if (!body) return;
    body->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    // The completion runs 0.4 s later, when the lock may be gone, so it holds a Ref and checks it.
    // Without a lock the Ref is empty and the pop is skipped.
    engine::Ref<engine::Transform> lockRef(lock);
    TweenExtensions::DOScale(body->GetTransform(), 1.0f, 0.4f)->SetEasing(Ease::Type::SineIn)->OnComplete([lockRef] {
        if (engine::Transform* t = lockRef.Get())
            TweenExtensions::DOPushScale(t, 1.2f, 1.0f, 0.3f, 0.08f, Ease::Type::SineIn, Ease::Type::SineOut);
    });
}

void LockedByXpIndicatorTravel::PlayUnlockAnimation(std::function<void()> callback) {
    if (engine::ClipPlayer* lock = lockAnimation.Get()) lock->Play();
    SetLevelShown(false);
    WakeCaptain();
    // Captures the callback alone: nothing here touches the indicator, so the call comes even if
    // the indicator is destroyed during the delay.
    Tween::DelayedCall(UNLOCK_CALLBACK_DELAY, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

void LockedByXpIndicatorTravel::InitAsUnlocked() {
    // The lock is switched off without its clip, and nobody is notified, since no unlock happens
    // here.
    if (engine::ClipPlayer* lock = lockAnimation.Get()) lock->GetGameObject()->SetActive(false);
    WakeCaptain();
}

engine::Vector3 LockedByXpIndicatorTravel::InteractionPointPosition() const {
    const engine::GameObject* point = interactionPointPosition.Get();
    // Without an authored point the indicator's own position serves.
    return point ? point->GetTransform()->Position() : GetTransform()->Position();
}

}  // namespace Brightwell::HarborFalcon
