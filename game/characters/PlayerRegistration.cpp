/*
 * Ties the player's types, and those of the hoverboard, jetpack and water streams, to the string
 * names they are looked up by. Components, data assets and save records each go to a registry of
 * their own. RegisterPlayerTypes does it all in one pass and registers the people types first.
 */
#include "game/characters/PlayerRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/characters/HoverboardBehavior.h"
#include "game/characters/HoverboardSave.h"
#include "game/characters/HoverboardSettings.h"
#include "game/characters/MovementCalculator.h"
#include "game/characters/PeopleRegistration.h"
#include "game/characters/PlayerAnimationHandler.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/PlayerGraphics.h"
#include "game/characters/PlayerPaymentEffects.h"
#include "game/characters/PlayerTriggerZone.h"
#include "game/characters/WaterParticleBehavior.h"
#include "game/characters/WaterStreamBehavior.h"
#include "game/progression/MovementSpeedUpgrade.h"
#include "game/progression/PlayerCapacityUpgrade.h"

namespace Brightwell::HarborFalcon {

void RegisterPlayerTypes() {
    RegisterPeopleTypes();  // the figures their templates wear
    // The string, not the C++ class name, is what data files refer to. A class can be renamed
    // freely as long as its string here stays the same.
    engine::ComponentRegistry::Register<PlayerBehavior>("PlayerBehavior");
    engine::ComponentRegistry::Register<PlayerGraphics>("PlayerGraphics");
    engine::ComponentRegistry::Register<PlayerAnimationHandler>("PlayerAnimationHandler");
    engine::ComponentRegistry::Register<PlayerTriggerZone>("PlayerTriggerZone");
    engine::ComponentRegistry::Register<MovementCalculator>("MovementCalculator");
    engine::ComponentRegistry::Register<PlayerPaymentEffects>("PlayerPaymentEffects");
    // The upgrades are data assets rather than components, so they go to the other registry; the
    // same holds for HoverboardSettings below.
    engine::DataAssetRegistry::Register<MovementSpeedUpgrade>("MovementSpeedUpgrade");
    engine::DataAssetRegistry::Register<PlayerCapacityUpgrade>("PlayerCapacityUpgrade");
    engine::ComponentRegistry::Register<HoverboardBehavior>("HoverboardBehavior");
    engine::ComponentRegistry::Register<HoverboardAnimationHandler>("HoverboardAnimationHandler");
    engine::ComponentRegistry::Register<WaterStreamBehavior>("WaterStreamBehavior");
    engine::ComponentRegistry::Register<WaterParticleBehavior>("WaterParticleBehavior");
    // Declared together with WaterStreamBehavior, hence no header of its own above.
    engine::ComponentRegistry::Register<JetpackStreamBehavior>("JetpackStreamBehavior");
    engine::DataAssetRegistry::Register<HoverboardSettings>("HoverboardSettings");
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<HoverboardSave>("HoverboardSave", engine::FourCC("HOVB"));
}

}  // namespace Brightwell::HarborFalcon
