#pragma once

#include <functional>

#include "framework/core/Event.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon {

// The skin store's player skins as the level controller reads their boosts. Without an
// answer every load resets the boosts.
class ISkinBoosts {
public:
    static constexpr const char* kCollaboratorName = "ISkinBoosts";
    virtual ~ISkinBoosts() = default;
    // The selected player skin's boost; false before the store has a selection.
    virtual bool SelectedSkinBoost(LevelController::SkinBoost& out) = 0;
    // The boost of each newly selected skin, until the connection goes.
    [[nodiscard]] virtual Connection ConnectProductSelected(
        std::function<void(const LevelController::SkinBoost&)> listener) = 0;
};

}  // namespace Brightwell::HarborFalcon
