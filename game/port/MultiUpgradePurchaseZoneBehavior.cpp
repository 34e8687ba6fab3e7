/*
 * Holds a paid boat stage open until a part is picked, then buys the stage with that part. A fresh
 * payment and a resumed one both pass through HandOverToChoice, and the answer returns through
 * OnMadeChoice, which calls OnHideAnimEnded itself to respawn or disable the zone. The isChoosing
 * flag spans the two, so the hand-over has to come first.
 */
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"

#include "engine/core/Log.h"
#include "engine/reflect/EnumNames.h"
#include "framework/audio/AudioController.h"
#include "framework/core/Collaborator.h"
#include "game/port/IShipPartChoice.h"
#include "game/port/PurchaseZoneServices.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/IMultiChoiceUpgrade.h"
#include "game/progression/UpgradesProgression.h"

namespace Brightwell::HarborFalcon {

void MultiUpgradePurchaseZoneBehavior::Initialise(UpgradeType upgradeType) {
    UpgradePurchaseZoneBehavior::Initialise(upgradeType);
    UnlockZone();
    // The cast gives null for a missing upgrade as well as for a single-choice one, but only the
    // second is logged.
    multiChoiceUpgrade = dynamic_cast<IMultiChoiceUpgrade*>(upgrade);
    if (upgrade && !multiChoiceUpgrade)
        engine::Log::ErrorF("[Purchase Zone]: {} is not a multi-choice upgrade", engine::EnumToString(type));
}

void MultiUpgradePurchaseZoneBehavior::OnPointBought() { HandOverToChoice(true); }

void MultiUpgradePurchaseZoneBehavior::ResumeChoice() { HandOverToChoice(false); }

void MultiUpgradePurchaseZoneBehavior::HandOverToChoice(bool reportSpending) {
    if (reportSpending) PurchaseZoneServices::OnMoneySpent.Raise(type, AmountSpent());
    DisableNavigationArrow();
    isPlayerInPurchaseZone = false;
    HidePreviewPanel();
    isShowing = false;
    // Cleared before hiding, so that an OnHideAnimEnded arriving while the choice is open disables
    // the zone instead of respawning it.
    shouldRespawn = false;
    Hide(false);

    isChoosing = true;
    if (!multiChoiceUpgrade) {
        // Nothing to choose from: the stage is bought as it is.
        OnMadeChoice(0);
        return;
    }
    // The answer may come long after this call, so it holds a Ref and does nothing once the zone
    // is gone.
    engine::Ref<MultiUpgradePurchaseZoneBehavior> self(this);
    auto answer = [self](std::int32_t choice) {
        if (MultiUpgradePurchaseZoneBehavior* zone = self.Get()) zone->OnMadeChoice(choice);
    };
    if (IShipPartChoice* choice = Collaborator<IShipPartChoice>::Get())
        choice->StartShipPartChoice(*multiChoiceUpgrade, answer);
    else answer(0);
}

void MultiUpgradePurchaseZoneBehavior::OnHideAnimEnded() {
    PurchaseZoneBehavior::OnHideAnimEnded();
    const BaseUpgradeStage* next = upgrade ? upgrade->NextStage() : nullptr;
    if (!shouldRespawn) {
        DisableZone();
    } else if (next) {
        RespawnZone(next);
        // A premium next stage is respawned but neither activated nor shown here.
        if (!next->IsPremium()) {
            ActivateZone();
            Show(false);
        }
    }
}

void MultiUpgradePurchaseZoneBehavior::OnMadeChoice(std::int32_t choice) {
    if (!isChoosing) return;  // one answer per purchase
    isChoosing = false;
    // The part going in sounds as every other building upgrade does.
    AudioController::PlaySound(AudioController::Sounds().buildingUpgrade);
    ClearSave();
    if (multiChoiceUpgrade) multiChoiceUpgrade->UpgradeStage(choice);
    else if (upgrade) upgrade->UpgradeStage();
    if (upgrade) {
        // With UpgradesCount() at 3, level 1 gives nextLevel 2 and a respawn; level 2 gives 3 and
        // the zone is disabled.
        nextLevel = upgrade->UpgradeLevel() + 1;
        if (!controlledByProgression) shouldRespawn = nextLevel != upgrade->UpgradesCount();
    }
    OnHideAnimEnded();
    OnShipPartInstalled();
    UpgradesProgression::OnUpgraded(type, upgrade);
}

}  // namespace Brightwell::HarborFalcon
