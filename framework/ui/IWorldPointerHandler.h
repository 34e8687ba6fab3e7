#pragma once

#include "engine/ui/EventData.h"

namespace Brightwell {

// Things in the world that a touch can hit before the joystick sees it (buttons placed in the
// port). Answered by the game; the joystick asks on every touch.
class IWorldPointerHandler {
public:
    static constexpr const char* kCollaboratorName = "IWorldPointerHandler";
    virtual ~IWorldPointerHandler() = default;
    // True when something in the world takes this touch: the joystick then does not steer
    // until the next one.
    virtual bool TakePointerDown(engine::PointerEventData& eventData) = 0;
    virtual void PointerUp(engine::PointerEventData& eventData) = 0;
};

}  // namespace Brightwell
