#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound as PCM float samples, interleaved when stereo. Clips are immutable once made and
// shared: the mixer reads them from the audio thread while the main thread holds them.
//
// Clips are asked for by name. A name "click" is the sound description sounds/click.json
// below the data folder (a path ending in ".json" is taken as it is), synthesised once on
// first use and kept until ClearCache() or a change of the data folder. Code can add clips of
// its own under a name (tests, generated sounds); those win over files of the same name.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    // Channels other than 1 or 2 are taken as 1; a trailing partial frame is dropped.
    AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = kSampleRate);
    // A clip with a length and no sound: what a run nobody listens to plays, so voices still
    // end on time without anything being synthesised. Mixed, it is silence.
    static std::shared_ptr<AudioClip> Silent(std::string name, int channels, int64_t frames);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int64_t Frames() const { return frames_; }
    // Seconds.
    float Length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }
    // Empty for a silent clip.
    const std::vector<float>& Samples() const { return samples_; }
    bool HasSound() const { return !samples_.empty(); }
    // Zero outside the clip.
    float Sample(int64_t frame, int channel) const;
    // Sum of squared samples over all channels.
    double Energy() const;
    float Peak() const;

    // --- Cache (main thread) ------------------------------------------------------------------
    // The clip of that name, loaded and synthesised on first use; null (logged once per name)
    // when it cannot be had. Without `withSound` only its length is needed: a description that
    // was not synthesised yet gives a silent clip of its length (kept apart), a synthesised one
    // itself.
    static std::shared_ptr<const AudioClip> Find(std::string_view name, bool withSound = true);
    static void Add(std::shared_ptr<const AudioClip> clip);
    static void ClearCache();
    // "click" -> "sounds/click.json".
    static std::string PathOf(std::string_view name);

private:
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = kSampleRate;
    int64_t frames_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
