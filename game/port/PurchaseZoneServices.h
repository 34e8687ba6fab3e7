#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/core/Collaborator.h"
#include "framework/core/Delegate.h"
#include "framework/core/Event.h"
#include "game/port/IShipPartChoice.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class IMultiChoiceUpgrade;
class PurchaseZoneBehavior;
class RewardedVideoPurchaseZoneBehaviour;

// What the purchase zones, the booth and the premium zone need of systems that are built
// after them: the money-can offer, the navigation arrows, the analytics event, the ship-part
// choice and the two upgrade windows. Their owners install these; an empty one does nothing
// (as noted), so the zones sell and complete without any of them.
struct PurchaseZoneServices {
    // Switches off the money can on offer anywhere, then offers a new one at `position` worth
    // `amount`; the zone's remaining price goes to the money-can tutorial. Returns the can's
    // object (kept by the zone) or null. Empty: no can.
    std::function<engine::GameObject*(PurchaseZoneBehavior& zone, engine::Vector3 position, std::int32_t amount,
                                      std::int32_t remainingPrice)>
        suggestMoneyRV;
    // Switches one offered can off. Empty: the can's object is deactivated.
    std::function<void(engine::GameObject* can)> disableMoneyRV;
    // The line arrow from the player to a zone; the answer switches it off again. Empty: no arrow.
    std::function<std::function<void()>(engine::Transform* from, engine::Vector3 to)> createNavigationArrow;
    // The sound of an installed ship part.
    std::function<void()> playBuildingUpgradeSound;
    // The player-upgrades window (opened from the booth's entrance) and its tutorial mode.
    std::function<void()> showPlayerUpgradesWindow;
    std::function<void(UpgradeType type)> setUpgradesWindowTutorial;
    // The premium-upgrade window for a premium zone; it calls the zone's OnUpgradePurchased
    // after the sale.
    std::function<void(RewardedVideoPurchaseZoneBehaviour& zone, BaseUpgrade& upgrade)> showPremiumUpgradeWindow;

    // Raised by the player-upgrades window whenever "a player upgrade is affordable now"
    // changes; the booths' warning signs follow it.
    static inline Delegate<void(bool affordable)> OnUpgradesStatusChanged;
    // Money spent on a completed upgrade zone: its type and the amount (analytics listens).
    static inline Event<UpgradeType, std::int32_t> OnMoneySpent;

    static PurchaseZoneServices& Hooks() {
        static PurchaseZoneServices hooks;
        return hooks;
    }
    // Tests: every hook and subscriber cleared.
    static void ResetState() {
        Hooks() = PurchaseZoneServices{};
        Collaborator<IShipPartChoice>::Register(nullptr);
        OnUpgradesStatusChanged.Clear();
        OnMoneySpent.Clear();
    }
};

}  // namespace Brightwell::HarborFalcon
