/*
 * Creates the audio controller on the initialiser's object from the authored settings, and fails
 * without them, which ends module creation.
 */
#include "framework/init/modules/AudioControllerInitModule.h"

#include <memory>

#include "engine/core/Log.h"
#include "framework/audio/AudioController.h"
#include "framework/init/Initialiser.h"

namespace Brightwell {

bool AudioControllerInitModule::CreateComponent(Initialiser& initialiser) {
    if (!audioSettings) {
        engine::Log::ErrorF("[Initialiser]: {}: the audio settings asset is missing!", moduleName);
        return false;
    }
    auto controller = std::make_unique<AudioController>();
    controller->Init(audioSettings.Get(), initialiser.GetGameObject());
    // The instance is set before music is asked for, since PlayRandomMusic is static and isn't
    // given the controller.
    AudioController::SetInstance(std::move(controller));
    if (playRandomMusic) AudioController::PlayRandomMusic();
    return true;
}

}  // namespace Brightwell
