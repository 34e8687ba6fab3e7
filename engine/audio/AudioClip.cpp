/*
 * Turns a clip name into shared PCM data, synthesising it from a description asset on first
 * request and answering later requests from a process-wide cache. Find tries clips added by code,
 * then synthesised ones, then silent ones, and only then loads the asset. Silent clips carry a
 * frame count without samples, so length and sample data are separate facts here. The cache has no
 * lock, so calls that touch it belong on one thread.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/SoundDescription.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"

namespace engine {
namespace {

struct Cache {
    // Clips made by code, kept across data folders.
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> added;
    // Synthesised from files of `root`; a failed name is kept as null so it is logged once.
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> loaded;
    // Silent stand-ins of the same files, for runs without sound.
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> silent;
    std::string root;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The size test comes first because the unsigned subtraction would wrap for a string shorter than
// the tail.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate),
      samples_(std::move(samples)) {
    // Five stereo samples become four, giving two frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, int channels, int64_t frames) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels, std::vector<float>{});
    // The constructor derived zero frames from the empty vector, so the length is set afterwards.
    clip->frames_ = std::max<int64_t>(0, frames);
    return clip;
}

float AudioClip::Sample(int64_t frame, int channel) const {
    // The empty test matters for silent clips, whose frame range is valid although there is
    // nothing to index.
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_ || samples_.empty()) return 0.0f;
    return samples_[static_cast<size_t>(frame * channels_ + channel)];
}

double AudioClip::Energy() const {
    double sum = 0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return sum;
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::string AudioClip::PathOf(std::string_view name) {
    if (EndsWith(name, ".json")) return std::string(name);
    return "sounds/" + std::string(name) + ".json";
}

std::shared_ptr<const AudioClip> AudioClip::Find(std::string_view name, bool withSound) {
    Cache& c = TheCache();
    const std::string key(name);
    if (auto it = c.added.find(key); it != c.added.end()) return it->second;
    // Added clips were already checked, so a new data folder drops only what came from files.
    if (c.root != AssetDatabase::Root()) {
        c.loaded.clear();
        c.silent.clear();
        c.root = AssetDatabase::Root();
    }
    // A null found here is a remembered failure and is returned without another load, whether or
    // not sound is wanted.
    if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
    if (!withSound)
        if (auto it = c.silent.find(key); it != c.silent.end()) return it->second;
    if (name.empty()) return nullptr;

    std::shared_ptr<const AudioClip> clip;
    std::string error;
    std::shared_ptr<DataAsset> asset = Assets::LoadUntyped(PathOf(name), error);
    if (!asset) {
        Log::ErrorF("[Audio]: no clip '{}': {}", key, error);
    } else if (auto* description = dynamic_cast<SoundDescription*>(asset.get())) {
        if (!withSound) {
            clip = description->SilentClip(key);
            // Kept out of `loaded`, so a later call that wants sound misses there and synthesises
            // the real clip.
            c.silent[key] = clip;
            return clip;
        }
        clip = description->Synthesise(key);
    } else {
        Log::ErrorF("[Audio]: no clip '{}': {}", key,
                    Assets::WrongTypeMessage(PathOf(name), *asset, typeid(SoundDescription)));
    }
    c.loaded[key] = clip;
    return clip;
}

void AudioClip::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->Name().empty()) {
        Log::Error("[Audio]: a clip added by code needs a name.");
        return;
    }
    // Replaces an earlier clip of that name; holders of the old one keep it alive.
    TheCache().added[clip->Name()] = std::move(clip);
}

// `root` can stay, since empty maps simply refill from the same folder.
void AudioClip::ClearCache() {
    Cache& c = TheCache();
    c.added.clear();
    c.loaded.clear();
    c.silent.clear();
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("AudioClip", &AudioClip::ClearCache, engine::ProcessState::Platform);
}  // namespace

}  // namespace engine
