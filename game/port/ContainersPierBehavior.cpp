#include "game/port/ContainersPierBehavior.h"

namespace Brightwell::HarborFalcon {

void ContainersPierBehavior::ActivateTutorial() {
    if (IsActive() && isTutorialEnabled && Hooks().startTutorial) Hooks().startTutorial(*this, TUTORIAL_ID);
}

}  // namespace Brightwell::HarborFalcon
