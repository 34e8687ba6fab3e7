#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

class EntityStorageBehavior;

// The player as the economy sees it: where it stands (the collected money's text rises there)
// and the stack it carries (traded in the transfer zones). The player installs both when it
// is created; until then the economy plays as with no player: the origin, and no stack.
struct EconomyPlayer {
    static inline std::function<engine::Vector3()> position;
    static inline std::function<EntityStorageBehavior*()> storage;

    static engine::Vector3 Position() { return position ? position() : engine::Vector3::Zero(); }
    static EntityStorageBehavior* Storage() { return storage ? storage() : nullptr; }
};

}  // namespace Brightwell::HarborFalcon
