#pragma once

#include "framework/core/Delegate.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;

// A game-wide upgrade event. Nothing raises or listens to it: users subscribe to the
// OnUpgraded event of the upgrade they hold.
class UpgradesEventsHandler {
public:
    using OnUpgradedCallback = Delegate<void(UpgradeType upgradeType, BaseUpgrade* upgrade)>;

    static inline OnUpgradedCallback OnUpgraded;

    class Events {
    public:
        static void OnUpgraded(UpgradeType upgradeType, BaseUpgrade* upgrade) {
            UpgradesEventsHandler::OnUpgraded(upgradeType, upgrade);
        }
    };
};

}  // namespace Brightwell::HarborFalcon
