#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Brightwell::HarborFalcon {

// The guidance's line arrows from the player to a place (a purchase zone, the unlock pad); the
// tutorials' navigation arrows answer.
class INavigationArrows {
public:
    static constexpr const char* kCollaboratorName = "INavigationArrows";
    virtual ~INavigationArrows() = default;
    // A line arrow from `from` to `to`; the answer switches it off again.
    virtual std::function<void()> CreateLineArrow(engine::Transform* from, engine::Vector3 to) = 0;
};

}  // namespace Brightwell::HarborFalcon
