#pragma once

#include "engine/core/Component.h"

namespace Brightwell {

// The pooled particle effects of the game scene, played by the hash of their name. This
// version is the start-up call only; the particle registry and its pools come with the effects.
class ParticlesController final : public engine::Component {
public:
    // Once, from the game controller's start-up.
    void Initialise();

    bool IsInitialised() const { return isInitialised; }

private:
    bool isInitialised = false;
};

}  // namespace Brightwell
