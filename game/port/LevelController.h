#pragma once

#include "engine/core/Component.h"

namespace Brightwell::HarborFalcon {

// Loads the saved level (world) over the frames after start-up and tells the loading screen
// when it is ready. This version is the start-up call only: it loads nothing yet.
class LevelController final : public engine::Component {
public:
    // Once, from the game controller's start-up.
    void Initialise();

    bool IsInitialised() const { return isInitialised; }

private:
    bool isInitialised = false;
};

}  // namespace Brightwell::HarborFalcon
