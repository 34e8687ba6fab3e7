#include "game/characters/PeopleRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/characters/ModelFigure.h"
#include "game/characters/ModelLook.h"
#include "game/characters/PeopleLineup.h"
#include "game/characters/PersonFigure.h"
#include "game/characters/PersonLook.h"

namespace Brightwell::HarborFalcon {

void RegisterPeopleTypes() {
    engine::ComponentRegistry::Register<PersonFigure>("PersonFigure");
    engine::DataAssetRegistry::Register<PersonLook>("PersonLook");
    engine::DataAssetRegistry::Register<PersonPalette>("PersonPalette");
    engine::DataAssetRegistry::Register<PeopleLineup>("PeopleLineup");
    // The port's things, built the same way in the same palette.
    engine::ComponentRegistry::Register<ModelFigure>("ModelFigure");
    engine::DataAssetRegistry::Register<ModelLook>("ModelLook");
}

}  // namespace Brightwell::HarborFalcon
