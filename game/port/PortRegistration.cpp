/*
 * Binds string names to the port's component classes and to two kinds of upgrade asset, so that
 * scene data can refer to them by name. Components and data assets go to separate registries.
 */
#include "game/port/PortRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/port/BridgeBehavior.h"
#include "game/port/ChefBarBehavior.h"
#include "game/port/ChefConverterBehavior.h"
#include "game/port/ContainersPierBehavior.h"
#include "game/port/DockPartBehavior.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/FoodPlaceUpgrade.h"
#include "game/port/HarborBehavior.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/NextLevelZone.h"
#include "game/port/PierUnlockZone.h"
#include "game/port/PierVisualsTier.h"
#include "game/port/PrefabUpgrade.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"

namespace Brightwell::HarborFalcon {

// The registering happens when this is called, not during static initialisation, so it has to run
// before a scene that uses these names is loaded.
void RegisterPortComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<HarborBehavior>("HarborBehavior");
    ComponentRegistry::Register<PierUnlockZone>("PierUnlockZone");
    // The concrete docks are registered and PierBehavior is not: it has a pure virtual method, so
    // no object of it can be created.
    ComponentRegistry::Register<ContainersPierBehavior>("ContainersPierBehavior");
    ComponentRegistry::Register<MarketPierBehavior>("MarketPierBehavior");
    ComponentRegistry::Register<FoodPlacePierBehavior>("FoodPlacePierBehavior");
    ComponentRegistry::Register<FoodPlaceBehavior>("FoodPlaceBehavior");
    ComponentRegistry::Register<ChefBarBehavior>("ChefBarBehavior");
    ComponentRegistry::Register<ChefConverterBehavior>("ChefConverterBehavior");
    ComponentRegistry::Register<NextLevelZone>("NextLevelZone");
    ComponentRegistry::Register<BridgeBehavior>("BridgeBehavior");
    ComponentRegistry::Register<PierVisualsTier>("PierVisualsTier");
    ComponentRegistry::Register<DockPartBehavior>("DockPartBehavior");
    // These are assets that hold upgrade stages, not components on an object, hence the other
    // registry.
    engine::DataAssetRegistry::Register<PrefabUpgrade>("PrefabUpgrade");
    engine::DataAssetRegistry::Register<FoodPlaceUpgrade>("FoodPlaceUpgrade");
}

}  // namespace Brightwell::HarborFalcon
