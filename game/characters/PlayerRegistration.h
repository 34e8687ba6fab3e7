#pragma once

namespace Brightwell::HarborFalcon {

// Registers the player's skin-model components (PlayerGraphics, PlayerAnimationHandler), the
// trigger zone (PlayerTriggerZone) and the player's two upgrade kinds (MovementSpeedUpgrade,
// PlayerCapacityUpgrade) under the names data files use. PlayerBehavior itself is registered
// with the economy's character accessors. Calling it again is harmless.
void RegisterPlayerTypes();

}  // namespace Brightwell::HarborFalcon
