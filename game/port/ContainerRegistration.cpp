/*
 * Enters two component types and one data-asset type in the engine's registries, each under a
 * string equal to its class name, so renaming a class leaves its registered key unchanged.
 */
#include "game/port/ContainerRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/port/CarAnimationHelper.h"
#include "game/port/ContainerBehavior.h"
#include "game/port/ContainerUpgrade.h"

namespace Brightwell::HarborFalcon {

void RegisterContainerTypes() {
    engine::ComponentRegistry::Register<ContainerBehavior>("ContainerBehavior");
    engine::ComponentRegistry::Register<CarAnimationHelper>("CarAnimationHelper");
    engine::DataAssetRegistry::Register<ContainerUpgrade>("ContainerUpgrade");
}

}  // namespace Brightwell::HarborFalcon
