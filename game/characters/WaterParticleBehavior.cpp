/*
 * Moves one drop in a straight line at the velocity Init gave it, with no gravity added, until a
 * trigger contact switches its object off.
 */
#include "game/characters/WaterParticleBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/WaterStreamBehavior.h"

namespace Brightwell::HarborFalcon {

void WaterParticleBehavior::Init(WaterStreamBehavior* owner, engine::Vector3 position, engine::Vector3 v) {
    stream = owner;
    velocity = v;
    GetTransform()->SetPosition(position);
}

void WaterParticleBehavior::Update() {
    engine::Transform* t = GetTransform();
    t->SetPosition(t->Position() + velocity * engine::Time::DeltaTime());
}

// Deactivated, not destroyed: the stream and velocity stay as they are until another Init.
void WaterParticleBehavior::OnTriggerEnter(engine::Collider*) { GetGameObject()->SetActive(false); }

engine::Vector3 WaterParticleBehavior::Position() const { return GetTransform()->Position(); }

}  // namespace Brightwell::HarborFalcon
