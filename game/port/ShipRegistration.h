#pragma once

namespace Brightwell::HarborFalcon {

// The ship, its hull and parts, the boat upgrade asset ("ShipUpgrade"), the part choice
// manager and page for scene and data files; then the docks', level's and boat zones' seams
// that the ships serve (ShipUpgradeManager::InstallHooks). Calling it again is harmless.
void RegisterShipComponents();

}  // namespace Brightwell::HarborFalcon
