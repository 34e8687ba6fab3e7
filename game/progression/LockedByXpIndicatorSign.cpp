/*
 * Runs the sign's part of a level lock: the level is written and shown when the lock is armed, and
 * a timed opening plays later. Unlocking only passes the news on, so the animation starts when the
 * notified owner calls PlayUnlockAnimation. The visuals are optional: each is checked before use,
 * and a missing one just drops its step.
 */
#include "game/progression/LockedByXpIndicatorSign.h"

#include <utility>

#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon {

void LockedByXpIndicatorSign::SetLevelShown(bool shown) {
    if (engine::GameObject* star = startImage.Get()) star->SetActive(shown);
    if (engine::TextMesh* text = levelTextMesh.Get()) text->GetGameObject()->SetActive(shown);
}

void LockedByXpIndicatorSign::Init(IXPLockable* lockable, LockedByXPItem item) {
    if (engine::TextMesh* text = levelTextMesh.Get()) text->SetText(LevelText(item));
    SetLevelShown(true);
    if (engine::GameObject* splash = splashParticle.Get()) splash->SetActive(false);
    LockedByXpIndicatorBase::Init(lockable, item);
}

void LockedByXpIndicatorSign::UnlockObject() {
    // The locked object hears of the unlock right away, before the base's own unlock, and waits
    // for no animation.
    NotifyUnlocked();
    LockedByXpIndicatorBase::UnlockObject();
}

void LockedByXpIndicatorSign::PlayUnlockAnimation(std::function<void()> callback) {
    if (engine::ClipPlayer* lock = lockAnimation.Get()) lock->Play();
    SetLevelShown(false);
    engine::Ref<LockedByXpIndicatorSign> self(this);
    // The delayed steps hold a Ref, not `this`, because the sign may be destroyed while they wait.
    // The lambda is mutable so that it can move the callback on to the next step.
    Tween::DelayedCall(SIGN_DELAY, [self, callback = std::move(callback)]() mutable {
        if (LockedByXpIndicatorSign* sign = self.Get()) {
            if (engine::ClipPlayer* swing = sign->signAnimation.Get()) swing->Play();
        }
        Tween::DelayedCall(SPLASH_DELAY, [self, callback = std::move(callback)] {
            if (LockedByXpIndicatorSign* sign = self.Get()) {
                if (engine::GameObject* splash = sign->splashParticle.Get()) splash->SetActive(true);
            }
            // Outside the check on the sign, so the caller is called back 2.1 s after the start
            // (1.3 + 0.8) even if the sign has gone.
            if (callback) callback();
            Tween::DelayedCall(HIDE_DELAY, [self] {
                if (LockedByXpIndicatorSign* sign = self.Get()) sign->GetGameObject()->SetActive(false);
            });
        });
    });
}

void LockedByXpIndicatorSign::ResetScale() {
    // Undoes the switch-off that ends PlayUnlockAnimation; the star and level stay hidden until
    // Init shows them again.
    GetGameObject()->SetActive(true);
    GetTransform()->SetLocalScale(engine::Vector3::One());
}

}  // namespace Brightwell::HarborFalcon
