#pragma once

#include <cstdint>

#include "framework/core/Callbacks.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"

namespace Brightwell::HarborFalcon {

class IMultiChoiceUpgrade;

// The boat zone: once paid it hands over to the ship-part choice, and the stage is bought
// with the chosen part. Its save keeps the bought flag until the choice is made, so the
// player's paying step drops the zone meanwhile.
class MultiUpgradePurchaseZoneBehavior : public UpgradePurchaseZoneBehavior {
public:
    // Raised after the chosen part is installed.
    SimpleCallback OnShipPartInstalled;

    template <class V>
    void Fields(V& v) {
        UpgradePurchaseZoneBehavior::Fields(v);
    }

    void Initialise(UpgradeType upgradeType) override;
    void OnPointBought() override;
    // A stage paid before the game closed: its choice opens again as OnPointBought opens it,
    // without reporting the spending a second time (it was reported when it was paid).
    void ResumeChoice();
    void OnHideAnimEnded() override;
    // The part choice's answer.
    void OnMadeChoice(std::int32_t choice);
    // Developer: the progress cleared.
    void ResetSave() { ClearSave(); }

    IMultiChoiceUpgrade* MultiChoiceUpgrade() const { return multiChoiceUpgrade; }
    bool IsChoosing() const { return isChoosing; }

private:
    void HandOverToChoice(bool reportSpending);

    IMultiChoiceUpgrade* multiChoiceUpgrade = nullptr;  // the upgrade, seen as multi-choice
    bool isChoosing = false;
};

}  // namespace Brightwell::HarborFalcon
