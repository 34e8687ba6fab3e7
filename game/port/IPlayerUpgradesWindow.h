#pragma once

#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

// The player-upgrades window, opened from the booth's entrance; the window answers it from
// the game screen's page registry.
class IPlayerUpgradesWindow {
public:
    static constexpr const char* kCollaboratorName = "IPlayerUpgradesWindow";
    virtual ~IPlayerUpgradesWindow() = default;
    virtual void Show() = 0;
    // The window's tutorial mode: it points at the upgrade of this type.
    virtual void SetTutorial(UpgradeType type) = 0;
};

}  // namespace Brightwell::HarborFalcon
