#include "game/hud/FloatingTextController.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

void FloatingTextController::Inititalise() {
    isInitialised = true;
    engine::Log::Info("[Floating Text]: Initialised");
}

}  // namespace Brightwell::HarborFalcon
