#include "game/progression/ExperienceController.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

void ExperienceController::Init() {
    isInitialised = true;
    engine::Log::Info("[Experience]: Initialised");
}

}  // namespace Brightwell::HarborFalcon
