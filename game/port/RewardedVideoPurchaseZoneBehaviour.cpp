/*
 * Runs the premium pad on two flags: the trigger events set and clear isPlayerInZone, and Update
 * adds isPlayerStandInZone once the player has stopped running, which is the moment the window is
 * asked to open. Initialise has to come first, because it looks up the upgrade and arms the box;
 * OnUpgradePurchased disarms the box and shrinks the zone. The preview picture follows the
 * distance toggle, with which the zone is registered while it is enabled.
 */
#include "game/port/RewardedVideoPurchaseZoneBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/SpriteLibrary.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/IPremiumUpgradeWindow.h"
#include "game/port/PurchaseZoneBehavior.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradesController.h"

namespace Brightwell::HarborFalcon {

void RewardedVideoPurchaseZoneBehaviour::OnEnable() { DistanceToggleRegistration::Add(this); }

void RewardedVideoPurchaseZoneBehaviour::OnDisable() { DistanceToggleRegistration::Remove(this); }

engine::GameObject* RewardedVideoPurchaseZoneBehaviour::PreviewObject() const {
    engine::SpriteRenderer* picture = previewSpriteRenderer.Get();
    return picture ? picture->GetGameObject() : nullptr;
}

// Looks one past the current level: an upgrade at level 2 is judged by StageAt(3). A null stage
// counts as not premium, and so does an upgrade that Initialise has not looked up yet.
bool RewardedVideoPurchaseZoneBehaviour::HasPremiumStage() const {
    if (!upgrade) return false;
    const BaseUpgradeStage* stage = upgrade->StageAt(upgrade->UpgradeLevel() + 1);
    return stage && stage->IsPremium();
}

void RewardedVideoPurchaseZoneBehaviour::Initialise(UpgradeType upgradeType) {
    // The zone is reused, so a shrink left from its last use must stop here, or its completion
    // would switch the newly placed zone off.
    if (hideCase) hideCase->Kill();
    hideCase = nullptr;
    boxCollider = GetComponent<engine::BoxCollider>();
    // The box stays off until the next stage has proved premium at the end; the early return below
    // therefore leaves a zone that cannot be entered.
    if (engine::BoxCollider* box = boxCollider.Get()) box->SetEnabled(false);
    GetGameObject()->SetActive(true);
    isPlayerInZone = false;
    isPlayerStandInZone = false;
    isShowing = true;
    type = upgradeType;
    // Placed under the standing player: nothing opens until the player has left and come back.
    if (IsPlayerInZone()) {
        // With both flags set Update returns early and OnPlayerEnteredZone ignores a repeated
        // enter event; an exit event clears them.
        isPlayerInZone = true;
        isPlayerStandInZone = true;
        playerBehavior = PlayerBehavior::Instance();
        EnablePreview();
    }
    upgrade = UpgradesController::GetUpgradeByType(upgradeType);
    if (!HasPremiumStage()) return;
    const BaseUpgradeStage* stage = upgrade->StageAt(upgrade->UpgradeLevel() + 1);
    const std::string& sprite =
        stage->PremiumPreviewSprite().empty() ? stage->PreviewSprite() : stage->PremiumPreviewSprite();
    if (engine::SpriteRenderer* picture = previewSpriteRenderer.Get()) {
        picture->SetSprite(sprite);
        const int id = sprite.empty() ? -1 : engine::SpriteLibrary::Find(sprite);
        // Fits the picture to its sprite: 256 by 128 pixels at 100 pixels per unit gives a scale
        // of 2.56 by 1.28. An unknown sprite or one without a size leaves the scale as it was.
        if (const engine::UISprite* s = engine::SpriteLibrary::Get(id); s && s->width > 0 && s->height > 0)
            picture->GetTransform()->SetLocalScale({static_cast<float>(s->width) / PREVIEW_PIXELS_PER_UNIT,
                                                    static_cast<float>(s->height) / PREVIEW_PIXELS_PER_UNIT, 1.0f});
    }
    if (engine::BoxCollider* box = boxCollider.Get()) box->SetEnabled(true);
}

bool RewardedVideoPurchaseZoneBehaviour::IsPlayerInZone() const {
    const engine::BoxCollider* box = boxCollider.Get();
    if (!box) box = GetComponent<engine::BoxCollider>();
    const engine::Vector3 center = GetTransform()->Position() + (box ? box->center : engine::Vector3::Zero());
    return PurchaseZoneBehavior::IsPlayerInBox(center, box ? box->size : engine::Vector3::One());
}

void RewardedVideoPurchaseZoneBehaviour::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* g = other ? other->GetGameObject() : nullptr;
    PlayerBehavior* p = g ? g->GetComponentInParent<PlayerBehavior>() : nullptr;
    if (!p) return;
    playerBehavior = p;
    OnPlayerEnteredZone();
}

void RewardedVideoPurchaseZoneBehaviour::OnTriggerExit(engine::Collider* other) {
    engine::GameObject* g = other ? other->GetGameObject() : nullptr;
    if (!g || !g->GetComponentInParent<PlayerBehavior>()) return;
    OnPlayerLeavedZone();
}

void RewardedVideoPurchaseZoneBehaviour::OnPlayerEnteredZone() {
    // A second enter event during the same visit must not clear the standing flag, or the window
    // would open again.
    if (isPlayerInZone) return;
    isPlayerInZone = true;
    isPlayerStandInZone = false;
}

void RewardedVideoPurchaseZoneBehaviour::OnPlayerLeavedZone() {
    isPlayerInZone = false;
    isPlayerStandInZone = false;
    playerBehavior = nullptr;
}

void RewardedVideoPurchaseZoneBehaviour::Update() {
    if (!isPlayerInZone || isPlayerStandInZone) return;
    PlayerBehavior* p = playerBehavior.Get();
    // Polled each frame, because a player who runs in and then stops raises no further trigger
    // event.
    if (!p || p->IsRunning()) return;
    OnPlayerStandInZone();
}

void RewardedVideoPurchaseZoneBehaviour::OnPlayerStandInZone() {
    // Set before the checks below, so one entry makes one attempt even when there is no premium
    // stage or no window is registered.
    isPlayerStandInZone = true;
    if (!HasPremiumStage()) return;
    if (IPremiumUpgradeWindow* window = Collaborator<IPremiumUpgradeWindow>::Get()) window->Show(*this, *upgrade);
    DisablePreviewImmediatly();
}

void RewardedVideoPurchaseZoneBehaviour::EnablePreview() {
    isVisible = true;
    if (engine::GameObject* preview = PreviewObject()) preview->SetActive(true);
    if (engine::Animator* a = previewAnimator.Get()) a->SetTrigger("Show");
}

// Leaves the preview object active so that the hide animation can be seen;
// DisablePreviewImmediatly is the variant that switches it off.
void RewardedVideoPurchaseZoneBehaviour::DisablePreview() {
    isVisible = false;
    if (engine::Animator* a = previewAnimator.Get()) a->SetTrigger("Hide");
}

void RewardedVideoPurchaseZoneBehaviour::DisablePreviewImmediatly() {
    if (engine::Animator* a = previewAnimator.Get(); a && a->IsActiveAndEnabled()) a->Play("Default");
    if (engine::GameObject* preview = PreviewObject()) preview->SetActive(false);
}

void RewardedVideoPurchaseZoneBehaviour::OnUpgradePurchased() {
    // Off before the shrink starts, so that the player cannot enter a zone that is on its way out.
    if (engine::BoxCollider* box = boxCollider.Get()) box->SetEnabled(false);
    if (hideCase) hideCase->Kill();
    engine::Ref<engine::GameObject> self(GetGameObject());
    hideCase = TweenExtensions::DOScale(GetTransform(), 0.0f, HIDE_TIME)->SetEasing(Ease::Type::BackIn);
    hideCase->OnComplete([self] {
        // Back to the level's pool, which takes it on the next level switch anyway.
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
    });
}

engine::Vector3 RewardedVideoPurchaseZoneBehaviour::DistancePointPosition() const { return GetTransform()->Position(); }

}  // namespace Brightwell::HarborFalcon
