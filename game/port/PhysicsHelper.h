#pragma once

#include "engine/physics/Layers.h"

namespace Brightwell::HarborFalcon {

// Layer and tag names the purchase zones test against.
class PhysicsHelper {
public:
    // A layer looked up by name when it is read, so it follows the layer table the game data
    // defines at start-up (a constant taken earlier would read -1). Reads as the layer index.
    struct NamedLayer {
        const char* name;
        operator int() const { return engine::Layers::NameToLayer(name); }
        int operator()() const { return engine::Layers::NameToLayer(name); }
    };

    static constexpr NamedLayer LAYER_BUYINGPOINT{"Buying Point"};
    static constexpr const char* TAG_PLAYER = "Player";
};

}  // namespace Brightwell::HarborFalcon
