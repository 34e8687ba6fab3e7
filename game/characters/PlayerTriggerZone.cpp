/*
 * Narrows trigger contacts down to the player by tag and passes them on to two callbacks set by
 * the zone's owner. Initialise replaces both at once, Reset empties both.
 */
#include "game/characters/PlayerTriggerZone.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Brightwell::HarborFalcon {

void PlayerTriggerZone::Initialise(SimpleCallback enter, SimpleCallback exit) {
    enterCallback = std::move(enter);
    exitCallback = std::move(exit);
}

void PlayerTriggerZone::Reset() {
    enterCallback.Clear();
    exitCallback.Clear();
}

bool PlayerTriggerZone::IsPlayer(const engine::Collider* other) {
    // A null collider, or one without an object, counts as not the player.
    const engine::GameObject* g = other ? other->GetGameObject() : nullptr;
    return g && g->CompareTag(PLAYER_TAG);
}

void PlayerTriggerZone::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other)) enterCallback();
}

void PlayerTriggerZone::OnTriggerExit(engine::Collider* other) {
    if (IsPlayer(other)) exitCallback();
}

}  // namespace Brightwell::HarborFalcon
