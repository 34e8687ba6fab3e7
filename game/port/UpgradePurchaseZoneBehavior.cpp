/*
 * Sells one upgrade stage at a time. Initialise binds the zone to its upgrade, loads the saved
 * payment and picks the next stage; RespawnZone sets up price, picture and badge, and ActivateZone
 * with Show puts it on offer. OnPointBought applies the upgrade and starts hiding, then
 * OnHideAnimEnded decides between the next stage, withdrawal and a premium zone. Zones under
 * UpgradesProgression are not respawned after a purchase but wait for ActivateFromProgress.
 * nextUpgradeStage records the stage last set up, and several paths compare against it.
 */
#include "game/port/UpgradePurchaseZoneBehavior.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/SpriteLibrary.h"
#include "framework/core/Collaborator.h"
#include "framework/particles/ParticlesController.h"
#include "framework/save/StringHash.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/INavigationArrows.h"
#include "game/port/LevelController.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/port/RewardedVideoPurchaseZoneBehaviour.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"

namespace Brightwell::HarborFalcon {

int UpgradePurchaseZoneBehavior::HighlightParticleHash() {
    // Hashed once, on the first call, and reused by every zone.
    static const int hash = ParticlesController::GetHash(HIGHLIGHT_PARTICLE_NAME);
    return hash;
}

bool UpgradePurchaseZoneBehavior::IsPremium(const BaseUpgradeStage* stage) { return stage && stage->IsPremium(); }

engine::GameObject* UpgradePurchaseZoneBehavior::PreviewPanel() const {
    if (engine::GameObject* panel = previewObject.Get()) return panel;
    engine::SpriteRenderer* picture = previewSpriteRenderer.Get();
    return picture ? picture->GetGameObject() : nullptr;
}

void UpgradePurchaseZoneBehavior::OnCreated() {
    PurchaseZoneBehavior::OnCreated();
    if (engine::SpriteRenderer* picture = previewSpriteRenderer.Get()) picture->SetEnabled(showPreview);
    if (engine::GameObject* panel = PreviewPanel()) {
        // Zero scale and inactive is also the state HidePreviewPanel leaves when no animator is
        // running.
        panel->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        panel->SetActive(false);
    }
}

void UpgradePurchaseZoneBehavior::OnEnable() { DistanceToggleRegistration::Add(this); }

void UpgradePurchaseZoneBehavior::OnDisable() {
    DistanceToggleRegistration::Remove(this);
    PurchaseZoneBehavior::OnDisable();
}

void UpgradePurchaseZoneBehavior::Initialise(UpgradeType upgradeType) {
    if (isInitialised) {
        engine::Log::WarningF("[Purchase Zone]: {} is initialised already", engine::EnumToString(upgradeType));
        return;
    }
    type = upgradeType;
    isShowing = false;
    isVisible = false;
    isInitialised = true;

    // The save key is the prefix plus the enum's name, so changing either points the zone at a
    // different save. Loading comes before RespawnZone, which refreshes the displayed amount.
    LoadSave(GetLegacyHash(std::string(SAVE_PREFIX) + engine::EnumToString(type)));
    UnlockZone();

    upgrade = UpgradesController::GetUpgradeByType(type);
    if (!upgrade) {
        DisableZone();
        return;
    }
    // One above the current level: an upgrade at level 2 gives 3 here.
    nextLevel = upgrade->UpgradeLevel() + 1;

    // A zone under the progression is withdrawn before it is registered. The flag later stops
    // OnPointBought from asking for a respawn.
    if (!UpgradesProgression::IsUpgradeIgnored(type)) {
        DisableZone();
        UpgradesProgression::AddObject(this);
        controlledByProgression = true;
    }

    if (const BaseUpgradeStage* next = upgrade->NextStage()) {
        RespawnZone(next);
        if (next->IsPremium()) return;  // the premium zone stands in its place
        if (UpgradesProgression::IsPurchaseZoneActive(type, nextLevel)) {
            ActivateZone();
            Show(false);
            return;
        }
    }
    // Reached when there is no next stage or the progression does not have this level active.
    DisableZone();
}

void UpgradePurchaseZoneBehavior::TakeStagePrice() {
    if (!nextUpgradeStage) return;
    cost = nextUpgradeStage->Price();
}

void UpgradePurchaseZoneBehavior::RespawnZone(const BaseUpgradeStage* stage) {
    // The same stage is set up only once, so repeated calls cannot place a second premium zone.
    // ResetUpgrade clears nextUpgradeStage to get past this check.
    if (!stage || stage == nextUpgradeStage) return;
    // Stored before the premium branch so that ActivateFromProgress can see a premium stage and
    // leave this zone withdrawn.
    nextUpgradeStage = stage;
    if (stage->IsPremium()) {
        DisableZone();
        SpawnPremiumPurchaseZone();
        return;
    }
    if (upgrade && upgrade->IsMaxedOut()) {
        DisableZone();
        return;
    }

    const std::string& sprite = stage->PreviewSprite();
    doesPreviewExist = !sprite.empty();
    if (engine::SpriteRenderer* picture = previewSpriteRenderer.Get()) {
        picture->SetSprite(sprite);
        const int id = doesPreviewExist ? engine::SpriteLibrary::Find(sprite) : -1;
        // The scale follows the sprite's pixel size: 250 by 100 pixels gives 2.5 by 1. A sprite
        // that is not found or has no size leaves the previous scale.
        if (const engine::UISprite* s = engine::SpriteLibrary::Get(id); s && s->width > 0 && s->height > 0)
            picture->GetTransform()->SetLocalScale({static_cast<float>(s->width) / PREVIEW_PIXELS_PER_UNIT,
                                                    static_cast<float>(s->height) / PREVIEW_PIXELS_PER_UNIT, 1.0f});
    }

    TakeStagePrice();

    const std::int32_t xp = stage->XPAmount();
    // No badge for a stage without experience, nor once the player's experience is at its maximum.
    if (engine::GameObject* badge = starsCanvas.Get()) badge->SetActive(xp > 0 && !ExperienceController::IsMax());
    if (engine::Text* text = starsAmountText.Get()) text->SetText("+" + std::to_string(xp));
    OnAmountSpentChanged();
}

void UpgradePurchaseZoneBehavior::ActivateZone() {
    // A zone that shows up under the standing player takes no money until the player has
    // left it and come back.
    if (IsPlayerInZone()) isPlayerInPurchaseZone = true;
    isBuyingPointActivated = true;
    isShowing = true;
    GetGameObject()->SetActive(true);
    SetTriggerEnabled(true);
    // Starts a highlight that was requested while the zone was withdrawn, or one that Hide
    // stopped.
    if (isHighlightActive && !highlightParticleCase) PlayHighlightRing();
    OnActivated();
}

void UpgradePurchaseZoneBehavior::DisableZone() {
    UnregisterPlayer();
    isBuyingPointActivated = false;
    isShowing = false;
    GetGameObject()->SetActive(false);
    SetTriggerEnabled(false);
    // Clearing the request as well as the ring means a withdrawn zone must be asked again before
    // it is highlighted.
    isHighlightActive = false;
    StopHighlightRing();
    OnDisabled();
}

void UpgradePurchaseZoneBehavior::ActivateFromProgress() {
    if (isBuyingPointActivated) return;
    const BaseUpgradeStage* next = upgrade ? upgrade->NextStage() : nullptr;
    // The upgrade may have moved on while the zone was withdrawn, so the stage is looked up again
    // and set up only if it differs.
    if (next != nextUpgradeStage) RespawnZone(next);
    // A premium stage is sold by the premium zone standing in this one's place.
    if (IsPremium(nextUpgradeStage)) return;
    ActivateZone();
    Show(false);
}

void UpgradePurchaseZoneBehavior::PlayHightlightParticle() {
    // Remembered even while the zone is not on offer; ActivateZone then plays the ring.
    isHighlightActive = true;
    if (isBuyingPointActivated && !highlightParticleCase) PlayHighlightRing();
}

void UpgradePurchaseZoneBehavior::PlayHighlightRing() {
    ParticleCase* ring = ParticlesController::PlayParticle(HighlightParticleHash());
    // With no particle the pointer stays null, so a later request tries again.
    if (!ring) return;
    ring->SetPosition(GetTransform()->Position())
        ->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, -90.0f))
        ->SetScale(engine::Vector3::One() * HIGHLIGHT_SCALE);
    highlightParticleCase = ring;
}

void UpgradePurchaseZoneBehavior::StopHighlightRing() {
    if (highlightParticleCase) highlightParticleCase->ForceDisable();
    highlightParticleCase = nullptr;
}

void UpgradePurchaseZoneBehavior::CreateNavigationArrow() {
    // The old arrow goes first, so the zone holds at most one. Without an arrow service it ends up
    // with none.
    DisableNavigationArrow();
    if (INavigationArrows* arrows = Collaborator<INavigationArrows>::Get())
        navigationArrowCase = arrows->CreateLineArrow(PlayerBehavior::Transform(), GetTransform()->Position());
}

void UpgradePurchaseZoneBehavior::DisableNavigationArrow() {
    // The member is emptied before the callback runs, so a call back into this method finds
    // nothing to switch off twice. The explicit null is needed because a moved-from std::function
    // has an unspecified state.
    std::function<void()> off = std::move(navigationArrowCase);
    navigationArrowCase = nullptr;
    if (off) off();
}

void UpgradePurchaseZoneBehavior::RedrawPrice() {
    if (!nextUpgradeStage) return;
    TakeStagePrice();
    OnAmountSpentChanged();
}

void UpgradePurchaseZoneBehavior::SpawnPremiumPurchaseZone() {
    RewardedVideoPurchaseZoneBehaviour* premium = LevelController::CreatePremiumPurchaseZone();
    // RespawnZone has already withdrawn this zone, so a failure here leaves nothing on offer at
    // this spot.
    if (!premium) {
        engine::Log::ErrorF("[Purchase Zone]: No premium zone for {}", engine::EnumToString(type));
        return;
    }
    engine::Transform* t = premium->GetTransform();
    t->SetPosition(GetTransform()->Position());
    t->SetLocalScale(engine::Vector3::One());
    premium->Initialise(type);
}

void UpgradePurchaseZoneBehavior::Show(bool instantly) {
    PurchaseZoneBehavior::Show(instantly);
    isShowing = true;
}

void UpgradePurchaseZoneBehavior::Hide(bool instantly) {
    isShowing = false;
    // Only the ring stops. isHighlightActive stays set, so the next ActivateZone brings the ring
    // back unless DisableZone has cleared the request.
    StopHighlightRing();
    PurchaseZoneBehavior::Hide(instantly);
}

void UpgradePurchaseZoneBehavior::OnPointBought() {
    // Raised first, while the amount paid can still be reported; ClearSave follows below.
    PurchaseZoneServices::OnMoneySpent.Raise(type, AmountSpent());
    DisableNavigationArrow();
    UnregisterPlayer();
    isPlayerInPurchaseZone = false;
    ClearSave();
    HidePreviewPanel();
    isShowing = false;

    if (upgrade) {
        upgrade->UpgradeStage();
        nextLevel = upgrade->UpgradeLevel() + 1;
        // Respawns only while stages remain. With a count of 4, reaching level 2 makes nextLevel 3
        // and the zone returns; reaching level 3 makes it 4 and the zone stays away.
        if (!controlledByProgression) shouldRespawn = nextLevel != upgrade->UpgradesCount();
    }
    Hide(false);
}

void UpgradePurchaseZoneBehavior::OnHideAnimEnded() {
    PurchaseZoneBehavior::OnHideAnimEnded();
    // OnPointBought has already raised the upgrade, so this is the stage after the one just
    // bought.
    const BaseUpgradeStage* next = upgrade ? upgrade->NextStage() : nullptr;
    if (!shouldRespawn) {
        DisableZone();
        if (IsPremium(next)) RespawnZone(next);  // withdraws the zone and places the premium one
    } else if (next) {
        RespawnZone(next);
        if (!next->IsPremium()) {
            ActivateZone();
            Show(false);
        }
    }
    // Comes last, so the progression hears of the purchase after the branches above have settled
    // this zone.
    UpgradesProgression::OnUpgraded(type, upgrade);
}

engine::Vector3 UpgradePurchaseZoneBehavior::DistancePointPosition() const { return GetTransform()->Position(); }

void UpgradePurchaseZoneBehavior::PlayerEnteredZone() {
    if (!showPreview) return;
    ShowPreviewPanel();
    // Experience may have reached its maximum since RespawnZone set the badge, so it is checked
    // again on each approach.
    if (ExperienceController::IsMax())
        if (engine::GameObject* badge = starsCanvas.Get()) badge->SetActive(false);
    isVisible = true;
}

void UpgradePurchaseZoneBehavior::PlayerLeavedZone() {
    HidePreviewPanel();
    isVisible = false;
}

void UpgradePurchaseZoneBehavior::ShowPreviewPanel() {
    engine::GameObject* panel = PreviewPanel();
    if (!panel || !doesPreviewExist) return;
    panel->SetActive(true);
    engine::Animator* a = animator.Get();
    // Without a running animator nothing would play the trigger, so the scale is set directly.
    if (a && a->IsActiveAndEnabled()) a->SetTrigger("Icon Show");
    else panel->GetTransform()->SetLocalScale(engine::Vector3::One());
}

void UpgradePurchaseZoneBehavior::HidePreviewPanel() {
    engine::GameObject* panel = PreviewPanel();
    if (!panel) return;
    engine::Animator* a = animator.Get();
    if (a && a->IsActiveAndEnabled()) {
        // The panel stays active here so the animation can play; only the branch without an
        // animator deactivates it.
        a->SetTrigger("Icon Hide");
    } else {
        panel->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        panel->SetActive(false);
    }
}

void UpgradePurchaseZoneBehavior::Reposition(engine::Vector3 position) {
    GetTransform()->SetPosition(position);
    // The ring was given a position of its own when it started, so it has to be moved along with
    // the zone.
    if (highlightParticleCase) highlightParticleCase->SetPosition(position);
}

void UpgradePurchaseZoneBehavior::LockZone() {
    SetTriggerEnabled(false);
    if (engine::Text* text = amountText.Get()) text->SetEnabled(false);
    if (engine::Graphic* icon = currencyRenderer.Get()) icon->SetEnabled(false);
    if (engine::GameObject* padlock = lockObject.Get()) padlock->SetActive(true);
}

void UpgradePurchaseZoneBehavior::UnlockZone() {
    SetTriggerEnabled(true);
    if (engine::Text* text = amountText.Get()) text->SetEnabled(true);
    if (engine::Graphic* icon = currencyRenderer.Get()) icon->SetEnabled(true);
    if (engine::GameObject* padlock = lockObject.Get()) padlock->SetActive(false);
}

void UpgradePurchaseZoneBehavior::ResetUpgrade(UpgradeType upgradeType) {
    type = upgradeType;
    isInitialised = false;
    // Without this, RespawnZone would see the same stage and return before setting it up.
    nextUpgradeStage = nullptr;
    Initialise(upgradeType);
    // Initialise loads the saved payment again, so clearing has to come after it, followed by a
    // refresh of the amount.
    ClearSave();
    OnAmountSpentChanged();
    GetGameObject()->SetActive(true);
    SetTriggerEnabled(true);
}

// nextLevel is refreshed by Initialise and OnPointBought only, so a level gained elsewhere does
// not show here until one of them runs.
bool UpgradePurchaseZoneBehavior::IsFinished() const { return upgrade && nextLevel == upgrade->UpgradesCount(); }

}  // namespace Brightwell::HarborFalcon
