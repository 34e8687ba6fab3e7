/*
 * Drives the board's animator and removes the board once it has been hidden. Hide fires the
 * trigger, and the end message reaches Hidden either on the board itself or through the handler on
 * the animated model. The animator calls check for a missing animator first, so a board without
 * one skips them.
 */
#include "game/characters/HoverboardBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Brightwell::HarborFalcon {

void HoverboardBehavior::Awake() {
    if (!animator.Get()) animator = GetGameObject()->GetComponentInChildren<engine::Animator>();
    // A board whose model has no relay of its own still goes at the end of its hide.
    RegisterMessageHandler(HoverboardAnimationHandler::ON_HIDDEN, [this](const std::string&) { Hidden(); });
}

// Without an animator or the trigger parameter, Hidden runs before this call returns, so callers
// must not count on the board lasting for an animation.
void HoverboardBehavior::Hide() {
    isHiding = true;
    engine::Animator* a = animator.Get();
    if (a && a->HasParameter(RUN_TRIGGER)) a->SetTrigger(RUN_TRIGGER);
    else Hidden();  // nothing to play: gone at once
}

void HoverboardBehavior::SetCarrying(bool carrying) {
    if (engine::Animator* a = animator.Get(); a && a->HasParameter(IS_CARRYING)) a->SetBool(IS_CARRYING, carrying);
}

void HoverboardBehavior::SetMovementMultiplier(float value) {
    if (engine::Animator* a = animator.Get(); a && a->HasParameter(MOVEMENT_MULTIPLIER))
        a->SetFloat(MOVEMENT_MULTIPLIER, value);
}

void HoverboardBehavior::ResetFloatingAnimation(bool carrying) {
    // Plays the state by name and leaves the IS_CARRYING parameter as it was.
    if (engine::Animator* a = animator.Get()) a->Play(carrying ? CARRYING_STATE : MOVEMENT_STATE);
}

void HoverboardBehavior::Hidden() {
    engine::GameObject* board = GetGameObject();
    if (engine::World* world = board->GetWorld()) world->Destroy(board);
}

void HoverboardAnimationHandler::Awake() {
    if (!hoverboard.Get()) hoverboard = GetGameObject()->GetComponentInParent<HoverboardBehavior>();
    RegisterMessageHandler(ON_HIDDEN, [this](const std::string&) { OnHidden(); });
}

void HoverboardAnimationHandler::OnHidden() {
    if (HoverboardBehavior* board = hoverboard.Get()) board->Hidden();
}

}  // namespace Brightwell::HarborFalcon
