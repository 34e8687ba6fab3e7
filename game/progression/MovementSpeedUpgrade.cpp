/*
 * Reads the player's base speed from the current upgrade stage, falling back to 0 without one.
 */
#include "game/progression/MovementSpeedUpgrade.h"

namespace Brightwell::HarborFalcon {

float MovementSpeedUpgrade::PlayerMovementSpeed() const {
    const auto* stage = static_cast<const MovementSpeedStage*>(CurrentStage());
    return stage ? stage->PlayerMovementSpeed() : 0.0f;
}

}  // namespace Brightwell::HarborFalcon
