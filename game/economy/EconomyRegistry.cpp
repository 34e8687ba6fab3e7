/*
 * Fills the engine's type registries with the economy's classes, pairing each with the name that
 * data files use for it. Components go to one registry and data assets to another, while money
 * stacks and save records are registered through functions of their own. A name can be resolved
 * only once it is registered, so this has to run before data that uses these types is loaded.
 */
#include "game/economy/EconomyRegistry.h"
#include "game/economy/PilePositionsTester.h"
#include "game/economy/ResourcePileSave.h"
#include "game/economy/ResourcePileTesterBehavior.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/economy/BoxResourceBehavior.h"
#include "game/economy/ChaoticFishJumper.h"
#include "game/economy/ChaoticPileMaker.h"
#include "game/economy/ChaoticPilePositionsData.h"
#include "game/economy/EntityChaoticResourcePile.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/EntityStorageFishJumper.h"
#include "game/economy/FishResourceBehavior.h"
#include "game/economy/MoneyStackRegistration.h"
#include "game/economy/ResourceDatabase.h"
#include "game/economy/ResourcePileBehavior.h"
#include "game/economy/ResourcePileChaoticBehavior.h"
#include "game/economy/ResourcePileChaoticQueueBehavior.h"
#include "game/economy/ResourcePileData.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ResourcePileFlightBehavior.h"
#include "game/economy/ResourcePileScaleBehavior.h"
#include "game/economy/ShipPileComplex.h"
#include "game/economy/ShushiBoxResourceBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/progression/IntVariable.h"
#include "game/progression/VariablesDatabase.h"

namespace Brightwell::HarborFalcon {

// The string is the key in data and the template argument is the C++ type. The two are
// independent: a class can be renamed in code while its string stays, but changing a string cuts
// off data that uses the old one.
void RegisterEconomyComponents() {
    using engine::ComponentRegistry;
    using engine::DataAssetRegistry;

    // The engine's state machine, until the engine's own registration lists it.

    // Items.
    ComponentRegistry::Register<ResourceBehavior>("ResourceBehavior");
    ComponentRegistry::Register<FishResourceBehavior>("FishResourceBehavior");
    // No header included here carries this class's name, so its declaration arrives through
    // another one. The same goes for BoxAnimHandler and VariablesController, which matters when
    // includes are removed.
    ComponentRegistry::Register<FishUpdater>("FishUpdater");
    ComponentRegistry::Register<BoxResourceBehavior>("BoxResourceBehavior");
    ComponentRegistry::Register<BoxAnimHandler>("BoxAnimHandler");
    ComponentRegistry::Register<ShushiBoxResourceBehavior>("ShushiBoxResourceBehavior");
    DataAssetRegistry::Register<ResourceDatabase>("ResourceDatabase");

    // Storages and their services.
    ComponentRegistry::Register<ResourcePileBehavior>("ResourcePileBehavior");
    RegisterResourcePileSave();
    ComponentRegistry::Register<ResourcePileTesterBehavior>("ResourcePileTesterBehavior");
    ComponentRegistry::Register<PilePositionsTester>("PilePositionsTester");
    ComponentRegistry::Register<ResourcePileChaoticBehavior>("ResourcePileChaoticBehavior");
    ComponentRegistry::Register<ResourcePileChaoticQueueBehavior>("ResourcePileChaoticQueueBehavior");
    ComponentRegistry::Register<SimpleEntityStorageBehavior>("SimpleEntityStorageBehavior");
    // Visits the fields of its base EntityStorageBehavior plus positionData; the base itself has
    // no entry in this list.
    ComponentRegistry::Register<EntityChaoticResourcePile>("EntityChaoticResourcePile");
    ComponentRegistry::Register<ResourcePileFlightBehavior>("ResourcePileFlightBehavior");
    ComponentRegistry::Register<ResourcePileScaleBehavior>("ResourcePileScaleBehavior");
    // Data need not place this one on a fish stack: a stack without a jumper adds its own on
    // waking.
    ComponentRegistry::Register<EntityStorageFishJumper>("EntityStorageFishJumper");
    ComponentRegistry::Register<ChaoticFishJumper>("ChaoticFishJumper");
    // The member prefab appears in data as "template", so the two names differ.
    ComponentRegistry::Register<ChaoticPileMaker>("ChaoticPileMaker");
    DataAssetRegistry::Register<ResourcePileData>("ResourcePileData");
    // ChaoticPileMaker writes assets of this type, and EntityChaoticResourcePile builds its slots
    // from them.
    DataAssetRegistry::Register<ChaoticPilePositionsData>("ChaoticPilePositionsData");

    // Transfer zones and the ship hold's bundle.
    ComponentRegistry::Register<EntityStorageExtractorBehavior>("EntityStorageExtractorBehavior");
    ComponentRegistry::Register<ResourcePileExtractorBehavior>("ResourcePileExtractorBehavior");
    ComponentRegistry::Register<ShipPileComplex>("ShipPileComplex");

    // The money stacks where docks and venues pay.
    RegisterMoneyStackTypes();

    // Saved counters; their records are SimpleIntSave, which the framework registers.
    DataAssetRegistry::Register<IntVariable>("IntVariable");
    DataAssetRegistry::Register<VariablesDatabase>("VariablesDatabase");
    ComponentRegistry::Register<VariablesController>("VariablesController");
    RegisterSaveRecordTypes();
}

}  // namespace Brightwell::HarborFalcon
