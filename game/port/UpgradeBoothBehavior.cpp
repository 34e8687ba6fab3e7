/*
 * Runs the kiosk from two inputs: a distance check each frame that flips the captain's animator
 * flag, and the affordability event that scales the warning sign. Both remember their last state,
 * so the animator and the tween are touched only on a change. Awake scales the sign to zero, which
 * matches the initial false flag. Spawn switches the main animator on, and the message at the end
 * of the animation switches it off.
 */
#include "game/port/UpgradeBoothBehavior.h"

#include "engine/core/GameObject.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/PurchaseZoneServices.h"

namespace Brightwell::HarborFalcon {

void UpgradeBoothBehavior::Awake() {
    if (engine::Animator* a = mainAnimator.Get()) a->SetEnabled(false);
    if (engine::Transform* sign = warningSignTransform.Get()) sign->SetLocalScale(engine::Vector3::Zero());
    RegisterMessageHandler("OnSpawnAnimEnded", [this](const std::string&) { OnSpawnAnimEnded(); });
}

void UpgradeBoothBehavior::OnEnable() {
    // The handler holds a Ref and checks it on each call instead of capturing a bare this.
    engine::Ref<UpgradeBoothBehavior> self(this);
    statusHandle = PurchaseZoneServices::OnUpgradesStatusChanged.Add([self](bool affordable) {
        if (UpgradeBoothBehavior* booth = self.Get()) booth->OnUpgradesStatusChanged(affordable);
    });
    // Picks up a status that was already true before this subscription.
    if (PurchaseZoneServices::upgradesAffordable) OnUpgradesStatusChanged(true);
}

void UpgradeBoothBehavior::OnDisable() {
    PurchaseZoneServices::OnUpgradesStatusChanged.Remove(statusHandle);
    statusHandle = 0;
}

void UpgradeBoothBehavior::Update() {
    PlayerBehavior* player = PlayerBehavior::Instance();
    if (!player) return;
    const PlayerUpgradeEntranceBehavior* door = entrance.Get();
    const engine::Vector3 from = door ? door->GetTransform()->Position() : GetTransform()->Position();
    const float distance = engine::Vector3::Distance(from, PlayerBehavior::Position());
    // Exactly 10 units counts as close, and 10.1 counts as away. The flag limits SetBool to one
    // call per crossing.
    if (distance <= MIN_PLAYER_DISTANCE && !isPlayerClose) {
        isPlayerClose = true;
        if (engine::Animator* a = captainAnimator.Get()) a->SetBool(IS_ACTIVE_PARAMETER, true);
    } else if (distance > MIN_PLAYER_DISTANCE && isPlayerClose) {
        isPlayerClose = false;
        if (engine::Animator* a = captainAnimator.Get()) a->SetBool(IS_ACTIVE_PARAMETER, false);
    }
}

void UpgradeBoothBehavior::Spawn() {
    GetGameObject()->SetActive(true);
    if (engine::Animator* a = mainAnimator.Get()) a->SetEnabled(true);
}

void UpgradeBoothBehavior::Hide() { GetGameObject()->SetActive(false); }

void UpgradeBoothBehavior::OnSpawnAnimEnded() {
    if (engine::Animator* a = mainAnimator.Get()) a->SetEnabled(false);
}

void UpgradeBoothBehavior::OnUpgradesStatusChanged(bool affordable) {
    if (affordable == isWarningSingEnabled) return;
    isWarningSingEnabled = affordable;
    // A quick flip of the status must not leave two tweens writing the same scale.
    if (warningSingTweenCase) warningSingTweenCase->Kill();
    warningSingTweenCase = nullptr;
    engine::Transform* sign = warningSignTransform.Get();
    if (!sign) return;
    warningSingTweenCase = TweenExtensions::DOScale(sign, affordable ? 1.0f : 0.0f, SIGN_TIME)
                               ->SetEasing(affordable ? Ease::Type::BackOut : Ease::Type::BackIn);
}

}  // namespace Brightwell::HarborFalcon
