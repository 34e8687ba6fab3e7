#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    // A source without a clip has nothing to play.
    isPlaying_ = !clip_.empty();
}

void AudioSource::Stop() { isPlaying_ = false; }

}  // namespace engine
