#pragma once

#include "game/progression/AbstractPlayerUpgrade.h"
#include "game/progression/AbstractPlayerUpgradeStage.h"

namespace Brightwell::HarborFalcon {

class PlayerUpgradeStage : public AbstractPlayerUpgradeStage {};

// A player upgrade that adds nothing to the player stage: what the authored player upgrades
// use until the player's and the fishing rod's own kinds (with their extra stage fields)
// exist. The save record is the same either way.
class PlayerUpgrade : public AbstractPlayerUpgrade<PlayerUpgradeStage> {
public:
    void Initialise() override {}
};

}  // namespace Brightwell::HarborFalcon
