#pragma once

#include <type_traits>

#include "game/progression/AbstractPlayerUpgradeStage.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// The marker by which the registry finds the player's own upgrades.
class IPlayerUpgrade {
public:
    virtual ~IPlayerUpgrade() = default;
};

template <class T>
class AbstractPlayerUpgrade : public Upgrade<T>, public IPlayerUpgrade {
    static_assert(std::is_base_of_v<AbstractPlayerUpgradeStage, T>, "player upgrades have player stages");
};

}  // namespace Brightwell::HarborFalcon
