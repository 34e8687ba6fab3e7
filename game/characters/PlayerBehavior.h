#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/economy/SimpleEntityStorageBehavior.h"

namespace Brightwell::HarborFalcon {

// The player character. For now only what the storages and zones reach through its statics:
// the single player, its position and its carried stack.
class PlayerBehavior : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // The player's one-time set-up, last of the game controller's start-up. For now it only
    // marks that it ran; movement, skin and camera come with the character.
    void Initialise();

    // The player in the scene, or null.
    static PlayerBehavior* Instance() { return playerBehavior.Get(); }
    // The player's world position; zero when there is no player.
    static engine::Vector3 Position();
    static engine::Transform* Transform();
    // The player's carried stack, or null.
    static SimpleEntityStorageBehavior* Storage();

    template <class V>
    void Fields(V& v) {
        v("storage", storage);
    }

    engine::Ref<SimpleEntityStorageBehavior> storage;

private:
    static engine::Ref<PlayerBehavior> playerBehavior;
};

}  // namespace Brightwell::HarborFalcon
