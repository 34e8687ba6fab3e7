#include "game/port/LevelController.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

void LevelController::Initialise() {
    isInitialised = true;
    engine::Log::Info("[Level]: Initialised");
}

}  // namespace Brightwell::HarborFalcon
