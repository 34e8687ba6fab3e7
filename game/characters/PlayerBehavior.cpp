#include "game/characters/PlayerBehavior.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

engine::Ref<PlayerBehavior> PlayerBehavior::playerBehavior;

void PlayerBehavior::Awake() { playerBehavior = this; }

void PlayerBehavior::Initialise() { engine::Log::Info("[Player]: Initialised"); }

void PlayerBehavior::OnDestroy() {
    if (playerBehavior.Get() == this) playerBehavior = nullptr;
}

engine::Vector3 PlayerBehavior::Position() {
    engine::Transform* t = Transform();
    return t ? t->Position() : engine::Vector3::Zero();
}

engine::Transform* PlayerBehavior::Transform() {
    PlayerBehavior* p = playerBehavior.Get();
    return p ? p->GetTransform() : nullptr;
}

SimpleEntityStorageBehavior* PlayerBehavior::Storage() {
    PlayerBehavior* p = playerBehavior.Get();
    return p ? p->storage.Get() : nullptr;
}

}  // namespace Brightwell::HarborFalcon
