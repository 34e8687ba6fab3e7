#pragma once

namespace Brightwell::HarborFalcon {

// The ship, its hull and parts, the boat upgrade asset ("ShipUpgrade") and the part choice
// manager for scene and data files; then the boat zones' part choice, which the ships answer
// (ShipUpgradeManager::RegisterPartChoice). The choice page is the HUD's
// (RegisterShipUIComponents). Calling it again is harmless.
void RegisterShipComponents();

}  // namespace Brightwell::HarborFalcon
