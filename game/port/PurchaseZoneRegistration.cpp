/*
 * Gives the registries what they need to build these types by name: the component classes go in
 * under a string for scene files, and the buying-point record under a name and a four-character
 * tag for save files. It keeps no state of its own, and its calls do not depend on one another.
 */
#include "game/port/PurchaseZoneRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/characters/BuyingPointSave.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PlayerUpgradeEntranceBehavior.h"
#include "game/port/PurchaseZoneAnimHelper.h"
#include "game/port/PurchaseZoneBehavior.h"
#include "game/port/RewardedVideoPurchaseZoneBehaviour.h"
#include "game/port/UpgradeBoothBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"

namespace Brightwell::HarborFalcon {

void RegisterPurchaseZoneComponents() {
    using engine::ComponentRegistry;
    // The string is the key, not the C++ class name: renaming a class changes nothing here, but a
    // changed string no longer matches scenes that use it.
    ComponentRegistry::Register<PurchaseZoneBehavior>("PurchaseZoneBehavior");
    ComponentRegistry::Register<UpgradePurchaseZoneBehavior>("UpgradePurchaseZoneBehavior");
    ComponentRegistry::Register<MultiUpgradePurchaseZoneBehavior>("MultiUpgradePurchaseZoneBehavior");
    ComponentRegistry::Register<PurchaseZoneAnimHelper>("PurchaseZoneAnimHelper");
    ComponentRegistry::Register<RewardedVideoPurchaseZoneBehaviour>("RewardedVideoPurchaseZoneBehaviour");
    ComponentRegistry::Register<UpgradeBoothBehavior>("UpgradeBoothBehavior");
    ComponentRegistry::Register<PlayerUpgradeEntranceBehavior>("PlayerUpgradeEntranceBehavior");
    // The tag is in every save file from now on: never change it.
    SaveRecordRegistry::Register<BuyingPointSave>("BuyingPointSave", engine::FourCC("BPNT"));
}

}  // namespace Brightwell::HarborFalcon
