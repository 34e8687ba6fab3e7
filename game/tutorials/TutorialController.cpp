#include "game/tutorials/TutorialController.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

void TutorialController::Initialise() {
    isInitialised = true;
    engine::Log::Info("[Tutorial]: Initialised");
}

}  // namespace Brightwell::HarborFalcon
