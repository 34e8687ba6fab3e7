#pragma once

namespace Brightwell::HarborFalcon {

// Registers the upgrades' component (UpgradesController), data assets (UpgradesDatabase,
// UpgradePricesTable and the upgrade kinds SimpleUpgrade, LevelProgressUpgrade, PlayerUpgrade,
// SimpleMultiChoiceUpgrade) and save record types (UpgradeSavableObject,
// MultiChoiceUpgradeSavableObject). Call before the save system loads the file; calling it
// again is harmless.
void RegisterUpgradeTypes();

}  // namespace Brightwell::HarborFalcon
