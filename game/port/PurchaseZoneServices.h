#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "framework/core/Delegate.h"
#include "framework/core/Event.h"
#include "game/port/IMoneyRVOffers.h"
#include "game/port/INavigationArrows.h"
#include "game/port/IPlayerUpgradesWindow.h"
#include "game/port/IPremiumUpgradeWindow.h"
#include "game/port/IShipPartChoice.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

// The purchase zones' own notifications. What the zones, the booth and the premium zone need of
// systems built after them they ask through interfaces that those systems register: the
// money-can offer (IMoneyRVOffers), the navigation arrows (INavigationArrows), the ship-part
// choice (IShipPartChoice) and the two upgrade windows (IPlayerUpgradesWindow,
// IPremiumUpgradeWindow). The zones sell and complete without any of them.
struct PurchaseZoneServices {
    // Raised by the player-upgrades window whenever "a player upgrade is affordable now"
    // changes; the booths' warning signs follow it.
    static inline Delegate<void(bool affordable)> OnUpgradesStatusChanged;
    // The last news, for a booth that appears after it (a dock opening while a player upgrade is
    // affordable raises its sign at once).
    static inline bool upgradesAffordable = false;
    static void AnnounceUpgradesStatus(bool affordable) {
        upgradesAffordable = affordable;
        OnUpgradesStatusChanged(affordable);
    }
    // Money spent on a completed upgrade zone: its type and the amount (analytics listens).
    static inline Event<UpgradeType, std::int32_t> OnMoneySpent;

    // Tests: no subscriber, listener or answer of those interfaces.
    static void ResetState() {
        Collaborator<IMoneyRVOffers>::Register(nullptr);
        Collaborator<INavigationArrows>::Register(nullptr);
        Collaborator<IShipPartChoice>::Register(nullptr);
        Collaborator<IPlayerUpgradesWindow>::Register(nullptr);
        Collaborator<IPremiumUpgradeWindow>::Register(nullptr);
        OnUpgradesStatusChanged.Clear();
        upgradesAffordable = false;
        OnMoneySpent.Clear();
    }
};

inline const bool kPurchaseZoneServicesRegistered =
    engine::ProcessState::Register("PurchaseZoneServices", &PurchaseZoneServices::ResetState,
                                   engine::ProcessState::Services);

}  // namespace Brightwell::HarborFalcon
