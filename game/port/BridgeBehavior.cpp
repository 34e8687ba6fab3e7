/*
 * Slides a gangway between two positions while its x scale runs between zero and full. Awake
 * records both ends from the place where the object stands, and Show and Hide then work from
 * those. An animated call first stops the tweens of the previous one and sets its own starting
 * pose; an immediate call sets the end state directly.
 */
#include "game/port/BridgeBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

namespace {
// Folded: no depth, full width and height.
constexpr engine::Vector3 kFolded{0, 1, 1};
}  // namespace

void BridgeBehavior::Awake() {
    // The scene position counts as open. With open z at 4, closed z is 4 - 1.5 = 2.5, and x and y
    // are the same at both ends.
    openPos = GetTransform()->Position();
    closedPos = openPos + engine::Vector3{0, 0, -SLIDE_DISTANCE};
}

void BridgeBehavior::StopTweens() {
    // Loops over the addresses of the members, so that the reset to null clears the members and
    // not copies.
    for (auto* tween : {&moveTweenCase, &scaleTweenCase}) {
        if (*tween && (*tween)->isActive) (*tween)->Kill();
        *tween = nullptr;
    }
}

void BridgeBehavior::Show(bool immediately) {
    GetGameObject()->SetActive(true);
    engine::Transform* t = GetTransform();
    if (immediately) {
        t->SetPosition(openPos);
        t->SetLocalScale(engine::Vector3::One());
        return;
    }
    StopTweens();
    t->SetPosition(closedPos);
    t->SetLocalScale(kFolded);
    scaleTweenCase = TweenExtensions::DOScale(t, 1.0f, SLIDE_TIME)->SetEasing(Ease::Type::SineOut);
    moveTweenCase = TweenExtensions::DOMove(t, openPos, SLIDE_TIME)->SetEasing(Ease::Type::SineOut);
}

void BridgeBehavior::Hide(bool immediately) {
    engine::Transform* t = GetTransform();
    if (immediately) {
        t->SetLocalScale(engine::Vector3::Zero());
        GetGameObject()->SetActive(false);
        return;
    }
    StopTweens();
    t->SetPosition(openPos);
    t->SetLocalScale(engine::Vector3::One());
    scaleTweenCase = TweenExtensions::DOScale(t, kFolded, SLIDE_TIME)->SetEasing(Ease::Type::SineIn);
    // The callback runs later, so it holds a reference it can test instead of a bare pointer.
    // Deactivation waits for the end of the move so that the fold stays visible.
    engine::Ref<BridgeBehavior> self(this);
    moveTweenCase =
        TweenExtensions::DOMove(t, closedPos, SLIDE_TIME)->SetEasing(Ease::Type::SineIn)->OnComplete([self] {
            if (BridgeBehavior* bridge = self.Get()) bridge->GetGameObject()->SetActive(false);
        });
}

}  // namespace Brightwell::HarborFalcon
