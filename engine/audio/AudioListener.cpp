/*
 * Holds the process-wide pause flag and listening volume in relaxed atomics, since
 * AudioMixer::Render reads them on the device thread and neither value guards other data.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
std::atomic<bool> gPaused{false};
std::atomic<float> gVolume{1.0f};

const bool kStateRegistered = engine::ProcessState::Register(
    "AudioListener", [] { gPaused = false, gVolume = 1.0f; }, engine::ProcessState::Platform);
}  // namespace

bool AudioListener::Pause() { return gPaused.load(std::memory_order_relaxed); }

void AudioListener::SetPause(bool paused) { gPaused.store(paused, std::memory_order_relaxed); }

float AudioListener::Volume() { return gVolume.load(std::memory_order_relaxed); }

void AudioListener::SetVolume(float volume) {
    // A NaN would pass through std::clamp and spoil the whole mix, so a non-finite volume leaves
    // the old one.
    if (std::isfinite(volume)) gVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

}  // namespace engine
