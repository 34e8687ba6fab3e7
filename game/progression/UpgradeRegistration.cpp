/*
 * Makes the upgrade classes known to three engine and framework registries: one for components,
 * one for data assets and one for save records. Everything happens in a single function that holds
 * no state of its own.
 */
#include "game/progression/UpgradeRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/storage/RecordFile.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/progression/LevelProgressUpgrade.h"
#include "game/progression/MovementSpeedUpgrade.h"
#include "game/progression/MultiChoiceUpgradeSavableObject.h"
#include "game/progression/PlayerCapacityUpgrade.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/progression/SimpleMultiChoiceUpgrade.h"
#include "game/progression/SimpleUpgrade.h"
#include "game/progression/UpgradePricesTable.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesDatabase.h"

namespace Brightwell::HarborFalcon {

void RegisterUpgradeTypes() {
    engine::ComponentRegistry::Register<UpgradesController>("UpgradesController");
    engine::DataAssetRegistry::Register<UpgradesDatabase>("UpgradesDatabase");
    // This class has no include of its own here; its declaration arrives through
    // UpgradesController.h.
    engine::DataAssetRegistry::Register<UpgradesFloatingTextSettings>("UpgradesFloatingTextSettings");
    engine::DataAssetRegistry::Register<UpgradePricesTable>("UpgradePricesTable");
    // Each concrete upgrade kind is registered by itself, so a new kind needs its own line here.
    engine::DataAssetRegistry::Register<SimpleUpgrade>("SimpleUpgrade");
    engine::DataAssetRegistry::Register<LevelProgressUpgrade>("LevelProgressUpgrade");
    engine::DataAssetRegistry::Register<PlayerUpgrade>("PlayerUpgrade");
    engine::DataAssetRegistry::Register<MovementSpeedUpgrade>("MovementSpeedUpgrade");
    engine::DataAssetRegistry::Register<PlayerCapacityUpgrade>("PlayerCapacityUpgrade");
    engine::DataAssetRegistry::Register<SimpleMultiChoiceUpgrade>("SimpleMultiChoiceUpgrade");
    // The tags are in every save file from now on: never change them.
    SaveRecordRegistry::Register<UpgradeSavableObject>("UpgradeSavableObject", engine::FourCC("UPGR"));
    // The two record kinds have different tags. UpgradesController asks for one or the other
    // depending on the upgrade, and handles the type error raised when the stored record is of the
    // wrong kind.
    SaveRecordRegistry::Register<MultiChoiceUpgradeSavableObject>("MultiChoiceUpgradeSavableObject",
                                                                  engine::FourCC("UPGM"));
}

}  // namespace Brightwell::HarborFalcon
