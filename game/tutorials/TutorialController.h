#pragma once

#include "engine/core/Component.h"

namespace Brightwell::HarborFalcon {

// The single owner of the tutorials and their guide arrows. This version is the start-up call
// only; the tutorials come with the guidance subsystem.
class TutorialController final : public engine::Component {
public:
    // Once, from the game controller's start-up.
    void Initialise();

    bool IsInitialised() const { return isInitialised; }

private:
    bool isInitialised = false;
};

}  // namespace Brightwell::HarborFalcon
