/*
 * Shows the player's current fishing rod at its place and replaces the model when the rod is
 * upgraded. Init does the one-time setup and then sets visibility; from there the OnUpgraded
 * callback drives SwapRodVisuals, which shrinks the old model and has SpawnRodVisuals build one
 * from the stage current at that moment. The scaleCase field holds only the scaling of the whole
 * place; the model's own swap tweens run apart from it.
 */
#include "game/fishing/FishingRodPlaceBehavior.h"

#include "engine/assets/Instantiate.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/fishing/FishingHelpers.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/FishingRodUpgrade.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesFloatingText.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

using Fishing::DestroyObject;
using Fishing::KillTween;

FishingRodUpgrade* FishingRodPlaceBehavior::Upgrade() const {
    return UpgradesController::GetUpgrade<FishingRodUpgrade>(UpgradeType::PlayerFishing);
}

void FishingRodPlaceBehavior::OnDestroy() {
    if (FishingRodUpgrade* upgrade = Upgrade()) upgrade->OnUpgraded.Remove(upgradedHandle);
    KillTween(scaleCase);
}

void FishingRodPlaceBehavior::Init(bool isLocked, bool showInstant) {
    FishingRodUpgrade* upgrade = Upgrade();
    // Init can be called again to change visibility; the guard keeps a second call from
    // subscribing twice and spawning a second model.
    if (!initialised) {
        initialised = true;
        if (UpgradePurchaseZoneBehavior* zone = upgradeZone.Get()) zone->Initialise(UpgradeType::PlayerFishing);
        if (upgrade) {
            engine::Ref<FishingRodPlaceBehavior> self(this);
            upgradedHandle = upgrade->OnUpgraded.Add([self] {
                if (FishingRodPlaceBehavior* place = self.Get()) place->OnFishingRodUpgraded();
            });
        }
        SpawnRodVisuals();
    }
    if (isLocked) Hide(true);
    else Show(showInstant);
}

void FishingRodPlaceBehavior::SpawnRodVisuals() {
    const FishingRodUpgrade* upgrade = Upgrade();
    const FishingRodStage* stage = upgrade ? upgrade->Stage() : nullptr;
    engine::Transform* holder = barrel.Get();
    if (!stage || !stage->VisualsPrefab() || !holder) return;
    engine::GameObject* rod = engine::Instantiate(stage->VisualsPrefab(), holder);
    if (!rod) return;
    // The model takes the holder's position and an identity rotation, whatever pose its prefab
    // has.
    rod->GetTransform()->SetPosition(holder->Position());
    rod->GetTransform()->SetRotation(engine::Quaternion::Identity());
    rodVisuals = engine::Ref<engine::GameObject>(rod);
}

void FishingRodPlaceBehavior::Show(bool instant) {
    GetGameObject()->SetActive(true);
    KillTween(scaleCase);
    if (instant) {
        // An animated Hide ends with the scale at 0, so it has to be set back here.
        GetTransform()->SetLocalScale(engine::Vector3::One());
        return;
    }
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    scaleCase = TweenExtensions::DOScale(GetTransform(), 1.0f, SHOW_TIME)->SetEasing(Ease::Type::SineOut);
}

void FishingRodPlaceBehavior::Hide(bool instant) {
    // Show and Hide share scaleCase; stopping the earlier tween first keeps two of them from
    // scaling the place in opposite directions.
    KillTween(scaleCase);
    if (instant) {
        GetGameObject()->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> self(GetGameObject());
    scaleCase = TweenExtensions::DOScale(GetTransform(), 0.0f, SHOW_TIME)->SetEasing(Ease::Type::SineOut);
    scaleCase->OnComplete([self] {
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
    });
}

void FishingRodPlaceBehavior::SwapRodVisuals(bool instant) {
    if (instant) {
        DestroyObject(rodVisuals.Get());
        SpawnRodVisuals();
        return;
    }
    engine::GameObject* old = rodVisuals.Get();
    // With no model to shrink, the new one appears at once, without the grow animation or the
    // particles.
    if (!old) {
        SpawnRodVisuals();
        return;
    }
    engine::Ref<FishingRodPlaceBehavior> self(this);
    engine::Ref<engine::GameObject> shrinking(old);
    TweenExtensions::DOScale(old->GetTransform(), 0.0f, SWAP_TIME)
        ->SetEasing(Ease::Type::SineIn)
        ->OnComplete([self, shrinking] {
            FishingRodPlaceBehavior* place = self.Get();
            if (!place) return;
            // The model current now goes, whichever swap made it.
            DestroyObject(place->rodVisuals.Get());
            // Destruction waits for the end of the frame, so in a single swap both refs still give
            // the same model, and this test avoids destroying it twice. When two upgrades come
            // within SWAP_TIME, both shrink model A: the first to finish removes A and spawns B,
            // the second removes B and spawns C, so one model remains.
            if (shrinking.Get() != place->rodVisuals.Get()) DestroyObject(shrinking.Get());
            place->SpawnRodVisuals();
            if (engine::GameObject* rod = place->rodVisuals.Get()) {
                // Growth starts at half size, so the new model is visible from its first frame.
                rod->GetTransform()->SetLocalScale(engine::Vector3::One() * 0.5f);
                TweenExtensions::DOScale(rod->GetTransform(), 1.0f, SWAP_TIME)->SetEasing(Ease::Type::BackOut);
            }
            if (engine::ParticleSystem* p = place->spawnParticle.Get()) p->Play();
        });
}

void FishingRodPlaceBehavior::OnFishingRodUpgraded() {
    SwapRodVisuals(false);
    const FishingRodUpgrade* upgrade = Upgrade();
    if (const UpgradesFloatingTextSettings* settings = UpgradesFloatingText::Settings()) {
        engine::Transform* at = upgradeZone ? upgradeZone.Get()->GetTransform() : GetTransform();
        UpgradesFloatingText::SpawnText(settings->fishingRodUpgradeMessage, settings->fishingRodUpgradeSprite,
                                        settings->fishingRodUpgradeColor, at, TEXT_OFFSET);
    }
    if (upgrade) AnalyticsController::OnFishingRodUpgraded(upgrade->UpgradeLevel());
}

}  // namespace Brightwell::HarborFalcon
