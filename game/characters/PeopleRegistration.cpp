/*
 * Registers figures and looks by type name in two nested sets: the models' set can be registered
 * alone, and the people's set ends by adding it.
 */
#include "game/characters/PeopleRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/characters/ModelFigure.h"
#include "game/characters/ModelLook.h"
#include "game/characters/PeopleLineup.h"
#include "game/characters/PersonFigure.h"
#include "game/characters/PersonLook.h"

namespace Brightwell::HarborFalcon {

void RegisterModelTypes() {
    engine::ComponentRegistry::Register<ModelFigure>("ModelFigure");
    engine::DataAssetRegistry::Register<ModelLook>("ModelLook");
    // Here and not with the people, because ModelFigure::Build loads the palette too.
    engine::DataAssetRegistry::Register<PersonPalette>("PersonPalette");
}

void RegisterPeopleTypes() {
    engine::ComponentRegistry::Register<PersonFigure>("PersonFigure");
    engine::DataAssetRegistry::Register<PersonLook>("PersonLook");
    engine::DataAssetRegistry::Register<PeopleLineup>("PeopleLineup");
    // PersonFigure::Build needs the palette type registered there.
    RegisterModelTypes();
}

}  // namespace Brightwell::HarborFalcon
