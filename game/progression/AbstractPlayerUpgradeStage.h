#pragma once

#include <string>

#include "game/progression/BaseUpgradeStage.h"

namespace Brightwell::HarborFalcon {

// A stage of one of the player's own upgrades, with its effect value (speed, capacity, ...).
class AbstractPlayerUpgradeStage : public BaseUpgradeStage {
public:
    float value = 0.0f;
    std::string upgradeMessage;  // the floating text after the purchase

    float Value() const { return value; }
    const std::string& UpgradeMessage() const { return upgradeMessage; }

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("value", value);
        v("upgradeMessage", upgradeMessage);
    }
};

}  // namespace Brightwell::HarborFalcon
