#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"

namespace Brightwell::HarborFalcon {

class WorldSpaceButton;

// Lets screen touches press buttons on world-space canvases. The joystick asks it at the start
// of every touch; the nearest button (to the main camera) under the touch takes the press and
// the touch does not steer.
class WorldSpaceRaycaster {
public:
    // Appends a button once; an already registered one is not added again.
    static void AddWorldSpaceButton(WorldSpaceButton* button);
    static void RemoveWorldSpaceButton(WorldSpaceButton* button);

    // True when a world button took the touch (it has received the press).
    static bool Raycast(const engine::PointerEventData& eventData);
    // Releases the pressed button, which clicks it.
    static void OnPointerUp(const engine::PointerEventData& eventData);

    static const std::vector<engine::Ref<WorldSpaceButton>>& Buttons();
    static WorldSpaceButton* PressedButton();
    // Forgets every button (tests; a new world).
    static void ResetState();
    // Lets the world-space buttons take a touch before the joystick does.
    static void InstallBeforeJoystick();
};

// Registers the world-space button for scene files and connects the indicators' distance
// registration to DistanceToggle.
void RegisterWorldSpaceComponents();

}  // namespace Brightwell::HarborFalcon
