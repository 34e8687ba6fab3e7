#pragma once

#include "engine/core/Component.h"
#include "framework/core/Callbacks.h"

namespace engine {
class Collider;
}

namespace Brightwell::HarborFalcon {

// A small trigger volume that tells its owner when the player walks in and out (the fishing
// offer and the fishing tutorial). Only an object tagged "Player" counts.
class PlayerTriggerZone : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    // Either callback may be empty.
    void Initialise(SimpleCallback enterCallback, SimpleCallback exitCallback);
    // Forgets both callbacks: the zone goes quiet.
    void Reset();

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    SimpleCallback enterCallback;
    SimpleCallback exitCallback;

private:
    static bool IsPlayer(const engine::Collider* other);
};

}  // namespace Brightwell::HarborFalcon
