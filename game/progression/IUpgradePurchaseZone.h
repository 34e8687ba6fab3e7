#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;

// A purchase zone that sells the stages of one upgrade, as the upgrade progression and the
// experience gain see it. The port's upgrade zones implement it on their purchase-zone
// component; the progression keeps references to them (UpgradePurchaseZoneRef: a destroyed zone
// reads as null) and switches them on as the level's steps allow.
class IUpgradePurchaseZone {
public:
    virtual ~IUpgradePurchaseZone() = default;

    // The zone's component: its object, position, switched-on state and lifetime.
    virtual engine::Component* ZoneComponent() = 0;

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

// A reference to a zone that reads as null once the zone's component is destroyed; keep these,
// never raw pointers, across frames.
class UpgradePurchaseZoneRef {
public:
    UpgradePurchaseZoneRef() = default;
    UpgradePurchaseZoneRef(std::nullptr_t) {}
    UpgradePurchaseZoneRef(IUpgradePurchaseZone* zone)
        : zone_(zone), component_(zone ? zone->ZoneComponent() : nullptr) {}

    IUpgradePurchaseZone* Get() const { return component_ ? zone_ : nullptr; }
    IUpgradePurchaseZone* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const IUpgradePurchaseZone* zone) const { return Get() == zone; }

private:
    IUpgradePurchaseZone* zone_ = nullptr;
    engine::Ref<engine::Component> component_;
};

}  // namespace Brightwell::HarborFalcon
