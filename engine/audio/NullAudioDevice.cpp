/*
 * Drives the mixer without a sound card: Advance turns elapsed seconds into skipped frames, while
 * Pump mixes a requested number of frames into output_, block after block.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Advance(double seconds) {
    if (!followFrames_ || !(seconds > 0) || !std::isfinite(seconds)) return;
    // A stalled frame does not owe minutes of sound.
    owed_ += std::min(seconds, 1.0) * AudioMixer::kSampleRate;
    const double whole = std::floor(owed_);
    // The fraction carries over: at 1/144 s a frame owes 333.33 samples, so about every third call
    // skips 334. Time passed without a mixer is dropped.
    owed_ -= whole;
    if (whole >= 1 && mixer_) {
        mixer_->Skip(static_cast<int>(whole));
        framesMixed_ += static_cast<int64_t>(whole);
    }
}

void NullAudioDevice::Pump(int frames) {
    if (!mixer_ || frames <= 0) return;
    output_.resize(static_cast<size_t>(frames) * AudioMixer::kChannels);
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlockFrames, frames - done);
        mixer_->Mix(output_.data() + static_cast<size_t>(done) * AudioMixer::kChannels, n);
        done += n;
    }
    framesMixed_ += frames;
}

}  // namespace engine
