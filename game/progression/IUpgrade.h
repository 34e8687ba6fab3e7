#pragma once

#include <string>
#include <vector>

#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgradeStage;

class IUpgrade {
public:
    virtual ~IUpgrade() = default;
    virtual HarborFalcon::UpgradeType UpgradeType() const = 0;
    virtual const std::string& Title() const = 0;
    // The stages in order (index = level).
    virtual std::vector<BaseUpgradeStage*> Upgrades() = 0;
    // The kind's one-time set-up, called once by the registry after binding the save.
    virtual void Initialise() = 0;
    // Buys the next stage.
    virtual void UpgradeStage() = 0;
};

}  // namespace Brightwell::HarborFalcon
