#pragma once

#include <cstdint>

#include "game/port/PurchaseZoneBehavior.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;

// A purchase zone that sells the stages of one upgrade, as the upgrade progression and the
// experience gain see it. It is a purchase zone (the port's upgrade zones derive from it);
// the progression keeps references to it (it is a component, so a destroyed zone reads as
// null) and switches it on as the level's steps allow.
class IUpgradePurchaseZone : public PurchaseZoneBehavior {
public:
    // The upgrade the zone sells.
    virtual UpgradeType Type() const = 0;
    // The registered upgrade of that type (null when none is registered).
    virtual BaseUpgrade* Upgrade() const = 0;
    // The stage the zone sells: the upgrade's level + 1, updated after each purchase.
    virtual std::int32_t NextLevel() const = 0;
    // Set when the zone plays its highlight; cleared by the zone.
    virtual bool IsHighlightActive() const = 0;

    // Switches the zone on and shows it; nothing when it is on already.
    virtual void ActivateFromProgress() = 0;
    // Marks the highlight and plays it when the zone is on.
    virtual void PlayHightlightParticle() = 0;
    // Takes the next stage's current price again.
    virtual void RedrawPrice() = 0;
    // A line arrow from the player to the zone.
    virtual void CreateNavigationArrow() = 0;
};

}  // namespace Brightwell::HarborFalcon
