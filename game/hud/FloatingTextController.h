#pragma once

#include "engine/core/Component.h"

namespace Brightwell::HarborFalcon {

// The pooled floating texts of the game scene, one style per key. This version is the start-up
// call only; the styles and their pools come with the HUD.
class FloatingTextController final : public engine::Component {
public:
    // Once, from the game controller's start-up. The name is spelled as every caller spells it.
    void Inititalise();

    bool IsInitialised() const { return isInitialised; }

private:
    bool isInitialised = false;
};

}  // namespace Brightwell::HarborFalcon
