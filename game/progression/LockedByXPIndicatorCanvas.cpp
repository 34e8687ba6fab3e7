/*
 * Gives a level lock its badge: the required level as text, an appear animation, and a fade-out
 * that must end before the locked object opens. The unlock is a chain of delayed callbacks, while
 * the base class's part of it runs at once. Every widget reference may be unset, and the steps for
 * that widget are then skipped.
 */
#include "game/progression/LockedByXPIndicatorCanvas.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void LockedByXPIndicatorCanvas::Init(IXPLockable* lockable, LockedByXPItem item) {
    if (engine::Text* text = levelNumberText.Get()) text->SetText(LevelText(item));
    LockedByXpIndicatorBase::Init(lockable, item);
}

void LockedByXPIndicatorCanvas::Show() {
    GetGameObject()->SetActive(true);
    if (engine::Image* background = backgroundImage.Get()) {
        background->SetAlpha(0);
        background->GetTransform()->SetLocalScale(engine::Vector3::One() * 1.8f);
        TweenExtensions::DOFade(background, 1, SHOW_TIME)->SetEasing(Ease::Type::SineIn);
        TweenExtensions::DOScale(background->GetTransform(), 1.0f, SHOW_TIME)->SetEasing(Ease::Type::SineIn);
    }
    if (engine::CanvasGroup* content = contentCanvasGroup.Get()) {
        content->SetAlpha(0);
        TweenExtensions::DOFade(content, 1, SHOW_TIME)->SetEasing(Ease::Type::CubicIn);
    }
}

void LockedByXPIndicatorCanvas::SetContentImage(std::string sprite) {
    if (engine::Image* image = contentImage.Get()) image->SetSprite(std::move(sprite));
}

void LockedByXPIndicatorCanvas::UnlockObject() {
    // The callbacks run after this call has returned, when the badge may already be destroyed.
    // Each looks it up again through the Ref, and a lost badge ends the chain without opening the
    // object.
    engine::Ref<LockedByXPIndicatorCanvas> self(this);
    Tween::DelayedCall(UNLOCK_DELAY, [self] {
        LockedByXPIndicatorCanvas* badge = self.Get();
        if (!badge) return;
        if (engine::Image* background = badge->backgroundImage.Get()) {
            TweenExtensions::DOFade(background, 0, UNLOCK_FADE_TIME)->SetEasing(Ease::Type::SineIn);
            TweenExtensions::DOScale(background->GetTransform(), 1.4f, UNLOCK_FADE_TIME)->SetEasing(Ease::Type::SineIn);
        }
        auto open = [self] {
            if (LockedByXPIndicatorCanvas* b = self.Get()) b->NotifyUnlocked();
        };
        if (engine::CanvasGroup* content = badge->contentCanvasGroup.Get())
            TweenExtensions::DOFade(content, 0, UNLOCK_FADE_TIME)->SetEasing(Ease::Type::CubicIn)->OnComplete(open);
        else Tween::DelayedCall(UNLOCK_FADE_TIME, open);  // no content to fade: the object opens on time all the same
    });
    // Does not wait for the fade: the message label starts closing and the item's entry leaves the
    // active list while the badge is still on screen.
    LockedByXpIndicatorBase::UnlockObject();
}

}  // namespace Brightwell::HarborFalcon
