#include "game/hud/VideoPreviewController.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

void VideoPreviewController::Initialise() {
    isInitialised = true;
    engine::Log::Info("[Video Previews]: Initialised");
}

}  // namespace Brightwell::HarborFalcon
