/*
 * Keeps a UI element over a world transform and scales it in and out. Init sets the target and
 * hides the object, Show and Hide flip isActive and start a scale tween, and LateUpdate moves the
 * element after its target. scaleCase_ holds the current tween, which is killed before the next
 * starts, so two never drive the scale together.
 */
#include "game/hud/WorldFollowButtonBehaviour.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/UIController.h"

using Brightwell::Ease;
using Brightwell::TweenExtensions;

// Skipped when already active, because Init would hide the button again and clear the flag.
void WorldFollowButtonBehaviour::Start() {
    // An authored target is followed from the start, hidden until shown.
    if (target && !isActive) Init(target.Get(), coffePoint.Get());
}

void WorldFollowButtonBehaviour::Init(engine::Transform* worldTarget, engine::Component* coffee) {
    target = worldTarget;
    coffePoint = coffee;
    GetGameObject()->SetActive(false);
    KillAnimation();
    isActive = false;
    Follow();
}

void WorldFollowButtonBehaviour::LateUpdate() { Follow(); }

void WorldFollowButtonBehaviour::Follow() {
    engine::Transform* t = target.Get();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!t || !rect) return;
    const engine::Vector3 screen = Brightwell::UIController::FixUIElementToWorld(t, positionOffset);
    engine::Transform* parent = GetTransform()->Parent();
    auto* parentRect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rectangle the raw screen position is used as it is.
    engine::Vector2 local{screen.x, screen.y};
    if (parentRect)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, {screen.x, screen.y}, local);
    rect->SetAnchoredPosition(local);
}

void WorldFollowButtonBehaviour::KillAnimation() {
    if (scaleCase_) scaleCase_->Kill();
    scaleCase_.reset();
}

void WorldFollowButtonBehaviour::Show() {
    engine::Log::Info(fmt::format("Show: {}", isActive));
    if (isActive) return;
    isActive = true;
    GetGameObject()->SetActive(true);
    KillAnimation();
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    // Placed at once, so the button does not first appear where it was last left.
    Follow();
    scaleCase_ =
        TweenExtensions::DOPushScale(GetTransform(), 1.3f, 1.0f, 0.4f, 0.1f, Ease::Type::SineIn, Ease::Type::SineOut);
}

void WorldFollowButtonBehaviour::Hide() {
    engine::Log::Info(fmt::format("HIDE: {}", isActive));
    if (!isActive) return;
    // Cleared before the shrinking ends, so a Show during it is accepted; the object itself is
    // switched off only on completion.
    isActive = false;
    KillAnimation();
    engine::Ref<WorldFollowButtonBehaviour> self(this);
    scaleCase_ = TweenExtensions::DOPushScale(GetTransform(), 1.2f, 0.0f, 0.1f, 0.3f);
    scaleCase_->OnComplete([self] {
        if (WorldFollowButtonBehaviour* button = self.Get()) button->GetGameObject()->SetActive(false);
    });
}
