#include "game/characters/PlayerRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/characters/MovementCalculator.h"
#include "game/characters/PeopleRegistration.h"
#include "game/characters/PlayerAnimationHandler.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/PlayerGraphics.h"
#include "game/characters/PlayerPaymentEffects.h"
#include "game/characters/PlayerTriggerZone.h"
#include "game/progression/MovementSpeedUpgrade.h"
#include "game/progression/PlayerCapacityUpgrade.h"

namespace Brightwell::HarborFalcon {

void RegisterPlayerTypes() {
    RegisterPeopleTypes();  // the figures their templates wear
    engine::ComponentRegistry::Register<PlayerBehavior>("PlayerBehavior");
    engine::ComponentRegistry::Register<PlayerGraphics>("PlayerGraphics");
    engine::ComponentRegistry::Register<PlayerAnimationHandler>("PlayerAnimationHandler");
    engine::ComponentRegistry::Register<PlayerTriggerZone>("PlayerTriggerZone");
    engine::ComponentRegistry::Register<MovementCalculator>("MovementCalculator");
    engine::ComponentRegistry::Register<PlayerPaymentEffects>("PlayerPaymentEffects");
    engine::DataAssetRegistry::Register<MovementSpeedUpgrade>("MovementSpeedUpgrade");
    engine::DataAssetRegistry::Register<PlayerCapacityUpgrade>("PlayerCapacityUpgrade");
}

}  // namespace Brightwell::HarborFalcon
