/*
 * Ties an animation message to a particle system; the handler is registered in Awake, so earlier
 * messages find none.
 */
#include "game/economy/PoofAnimationHandler.h"

namespace Brightwell::HarborFalcon {

void PoofAnimationHandler::Awake() {
    RegisterMessageHandler(POOF_EVENT, [this](const std::string&) { Poof(); });
}

void PoofAnimationHandler::Poof() {
    if (engine::ParticleSystem* p = poof.Get()) p->Play(true);
}

}  // namespace Brightwell::HarborFalcon
