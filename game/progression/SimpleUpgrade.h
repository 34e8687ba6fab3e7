#pragma once

#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

class SimpleUpgradeStage : public BaseUpgradeStage {};

// An upgrade whose stages carry only the common fields, for stations that read nothing but
// the level.
class SimpleUpgrade : public Upgrade<SimpleUpgradeStage> {
public:
    void Initialise() override {}
};

}  // namespace Brightwell::HarborFalcon
