#include "engine/audio/AudioListener.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> gPaused{false};
}

bool AudioListener::Pause() { return gPaused.load(std::memory_order_relaxed); }

void AudioListener::SetPause(bool paused) { gPaused.store(paused, std::memory_order_relaxed); }

}  // namespace engine
