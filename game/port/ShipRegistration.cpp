/*
 * Ties the ship classes and the boat upgrade asset to the string names that scene and data files
 * look them up by, then installs the ship side of the boat zones' part choice.
 */
#include "game/port/ShipRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/port/ShipAnimationHandler.h"
#include "game/port/ShipBehavior.h"
#include "game/port/ShipBodyBehavior.h"
#include "game/port/ShipPartBehavior.h"
#include "game/port/ShipPartUpgradePoint.h"
#include "game/port/ShipUpgrade.h"
#include "game/port/ShipUpgradeManager.h"

namespace Brightwell::HarborFalcon {

void RegisterShipComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ShipBehavior>("ShipBehavior");
    ComponentRegistry::Register<ShipPartBehavior>("ShipPartBehavior");
    ComponentRegistry::Register<ShipBodyBehavior>("ShipBodyBehavior");
    ComponentRegistry::Register<ShipPartUpgradePoint>("ShipPartUpgradePoint");
    ComponentRegistry::Register<ShipAnimationHandler>("ShipAnimationHandler");
    ComponentRegistry::Register<ShipUpgradeManager>("ShipUpgradeManager");
    // An upgrade is loaded as data and not attached to a scene object, so it goes to the asset
    // registry and not the component one.
    engine::DataAssetRegistry::Register<ShipUpgrade>("ShipUpgrade");
    ShipUpgradeManager::RegisterPartChoice();
}

}  // namespace Brightwell::HarborFalcon
