#pragma once

// The player as purchase zones and booths see it: tagged "Player", with a capsule collider and a
// rigidbody so that their triggers fire, standing at `at`.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerBehavior.h"

namespace test_support {

inline Brightwell::HarborFalcon::PlayerBehavior* AddZonePlayer(engine::World& world, engine::Vector3 at) {
    engine::GameObject* g = world.CreateGameObject("Player");
    g->SetTag("Player");
    g->GetTransform()->SetPosition(at);
    g->AddComponent<engine::CapsuleCollider>();
    g->AddComponent<engine::Rigidbody>();
    return g->AddComponent<Brightwell::HarborFalcon::PlayerBehavior>();
}

}  // namespace test_support
