/*
 * Registers a handler for each of the two step messages on waking and passes each one to the
 * player's matching footprint method, doing nothing when the player reference is empty.
 */
#include "game/characters/PlayerAnimationHandler.h"

#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon {

void PlayerAnimationHandler::Awake() {
    RegisterMessageHandler(LEFT_STEP_EVENT, [this](const std::string&) { LeftStepCallback(); });
    RegisterMessageHandler(RIGHT_STEP_EVENT, [this](const std::string&) { RightStepCallback(); });
}

void PlayerAnimationHandler::LeftStepCallback() {
    if (PlayerBehavior* p = playerBehavior.Get()) p->LeftFootParticle();
}

void PlayerAnimationHandler::RightStepCallback() {
    if (PlayerBehavior* p = playerBehavior.Get()) p->RightFootParticle();
}

}  // namespace Brightwell::HarborFalcon
