#pragma once

namespace Brightwell::HarborFalcon {

// Registers the player (PlayerBehavior), its skin-model components (PlayerGraphics,
// PlayerAnimationHandler), the trigger zone (PlayerTriggerZone) and the player's two upgrade
// kinds (MovementSpeedUpgrade, PlayerCapacityUpgrade) under the names data files use. Calling
// it again is harmless.
void RegisterPlayerTypes();

}  // namespace Brightwell::HarborFalcon
