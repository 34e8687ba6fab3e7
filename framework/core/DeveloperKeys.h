#pragma once

#include "engine/input/KeyCode.h"

namespace Brightwell {

// The desk shortcuts (free upgrades, money, levels, resets, debug screens) are for the people
// making the game. They answer only when a developer start switched them on: a player's game,
// with a keyboard attached or not, never reacts to them.
class DeveloperKeys {
public:
    static bool IsEnabled() { return enabled; }
    static void SetEnabled(bool value) { enabled = value; }

    // The key went down this frame and the shortcuts are on.
    static bool Down(engine::KeyCode key);
    static bool Up(engine::KeyCode key);

    static void ResetState() { enabled = false; }

private:
    static inline bool enabled = false;
};

}  // namespace Brightwell
