#include "framework/audio/AudioController.h"

#include <utility>

namespace Brightwell {

namespace {
std::unique_ptr<AudioController> g_audioController;
}  // namespace

void AudioController::Init(AudioSettings* settings, engine::GameObject* target) {
    settings_ = settings;
    target_ = target;
}

void AudioController::PlayRandomMusic() {}

AudioController* AudioController::Instance() { return g_audioController.get(); }
void AudioController::SetInstance(std::unique_ptr<AudioController> controller) {
    g_audioController = std::move(controller);
}
void AudioController::ResetState() { g_audioController.reset(); }

}  // namespace Brightwell
