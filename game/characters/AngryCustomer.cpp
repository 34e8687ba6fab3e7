/*
 * Fires one animator trigger at Awake, such as "Angry 3" for id 3, and does nothing without an
 * animator.
 */
#include "game/characters/AngryCustomer.h"

#include <string>

#include "engine/core/GameObject.h"

namespace Brightwell::HarborFalcon {

void AngryCustomer::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Angry " + std::to_string(id));
}

}  // namespace Brightwell::HarborFalcon
