#pragma once

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

class EntityStorageBehavior;

// The player as the economy sees it: where it stands (the collected money's text rises there)
// and the stack it carries (traded in the transfer zones). The player answers it when it is
// created; without it the economy plays as with no player: the origin, and no stack.
class IEconomyPlayer {
public:
    static constexpr const char* kCollaboratorName = "IEconomyPlayer";
    virtual ~IEconomyPlayer() = default;
    virtual engine::Vector3 Position() const = 0;
    virtual EntityStorageBehavior* Storage() const = 0;
};

}  // namespace Brightwell::HarborFalcon
