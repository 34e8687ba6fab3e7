#include "framework/particles/ParticlesController.h"

#include "engine/core/Log.h"

namespace Brightwell {

void ParticlesController::Initialise() {
    isInitialised = true;
    engine::Log::Info("[Particles System]: Initialised");
}

}  // namespace Brightwell
