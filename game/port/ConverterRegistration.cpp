/*
 * Makes the converter's component and its upgrade asset kind known to the engine's registries by
 * name, after registering the people types that the converter templates depend on.
 */
#include "game/port/ConverterRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/characters/PeopleRegistration.h"
#include "game/port/ConverterBehavior.h"
#include "game/port/ConverterUpgrade.h"

namespace Brightwell::HarborFalcon {

void RegisterConverterTypes() {
    RegisterPeopleTypes();  // the figures their templates wear
    engine::ComponentRegistry::Register<ConverterBehavior>("ConverterBehavior");
    engine::DataAssetRegistry::Register<ConverterUpgrade>("ConverterUpgrade");
}

}  // namespace Brightwell::HarborFalcon
