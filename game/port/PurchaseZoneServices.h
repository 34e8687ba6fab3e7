#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Delegate.h"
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
    // Money spent on a completed upgrade zone (the analytics event).
    std::function<void(UpgradeType type, std::int32_t amountSpent)> moneySpent;
    // The boat zone's part choice: answers with the chosen option index. Empty: option 0 at once.
    std::function<void(IMultiChoiceUpgrade& upgrade, std::function<void(std::int32_t choice)> onMadeChoice)>
        startShipPartChoice;
    // The sound of an installed ship part.
    std::function<void()> playBuildingUpgradeSound;
    // The player-upgrades window (opened from the booth's entrance) and its tutorial mode.
    std::function<void()> showPlayerUpgradesWindow;
    std::function<void(UpgradeType type)> setUpgradesWindowTutorial;
    // The premium-upgrade window for a premium zone; it calls the zone's OnUpgradePurchased
    // after the sale.
    std::function<void(RewardedVideoPurchaseZoneBehaviour& zone, BaseUpgrade& upgrade)> showPremiumUpgradeWindow;
    // A premium zone from the level's pool, not yet activated. Empty: the level controller's.
    std::function<RewardedVideoPurchaseZoneBehaviour*()> createPremiumPurchaseZone;

    // Raised by the player-upgrades window whenever "a player upgrade is affordable now"
    // changes; the booths' warning signs follow it.
    static inline Delegate<void(bool affordable)> OnUpgradesStatusChanged;

    static PurchaseZoneServices& Hooks() {
        static PurchaseZoneServices hooks;
        return hooks;
    }
    // Tests: every hook and subscriber cleared.
    static void ResetState() {
        Hooks() = PurchaseZoneServices{};
        OnUpgradesStatusChanged.Clear();
    }
};

inline const bool kPurchaseZoneServicesRegistered = engine::ProcessState::Register(
    "PurchaseZoneServices", &PurchaseZoneServices::ResetState, engine::ProcessState::Services);

}  // namespace Brightwell::HarborFalcon
