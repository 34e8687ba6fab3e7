#pragma once

#include "game/progression/AbstractPlayerUpgrade.h"
#include "game/progression/AbstractPlayerUpgradeStage.h"

namespace Brightwell::HarborFalcon {

// A move-speed stage: `value` is the player's base speed in world units per second.
class MovementSpeedStage : public AbstractPlayerUpgradeStage {
public:
    float PlayerMovementSpeed() const { return value; }
};

// The player's move speed (UpgradeType PlayerMoveSpeed). The player reads the current stage
// when it starts and after every purchase.
class MovementSpeedUpgrade : public AbstractPlayerUpgrade<MovementSpeedStage> {
public:
    using MovementSpeedStage = HarborFalcon::MovementSpeedStage;

    void Initialise() override {}

    // The current stage's speed; 0 without a stage (unbound or empty).
    float PlayerMovementSpeed() const;
};

}  // namespace Brightwell::HarborFalcon
