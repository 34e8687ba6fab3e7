/*
 * Carries sound commands from the main thread to the device thread and the ids of ended voices
 * back. Play, Set and Stop append to queued_, Update moves that into inbox_ under lock_, and
 * Render swaps it into work_ and applies it to voices_. Ended ids return through done_, outbox_
 * and ended_, and only then does live_ drop its hold on the clip. Without regular Update calls
 * nothing queued is heard and no clip is released.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

float Sanitised(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

AudioMixer::AudioMixer() {
    // Every buffer the device thread touches is sized up front: it only swaps and clears them.
    outbox_.reserve(4 * kMaxVoices);
    // Update trades this buffer with outbox_, so it needs the same room.
    ended_.reserve(4 * kMaxVoices);
    done_.reserve(4 * kMaxVoices);
}

AudioMixer::~AudioMixer() = default;

// ---------------------------------------------------------------------------------------------
// Main thread

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->Frames() == 0) return 0;
    // Stopped voices count until the device thread reports them ended, so each Play handed over
    // finds a free slot in voices_.
    if (ActiveVoiceCount() >= kMaxVoices) {
        Log::WarningF("[Audio]: {} voices are playing already; '{}' is not played.", kMaxVoices, clip->Name());
        return 0;
    }
    VoiceId id = nextId_++;
    // Id 0 means no voice, so the counter steps over it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    Command c;
    c.type = CommandType::Play;
    c.id = id;
    c.clip = clip.get();
    c.settings = settings;
    queued_.push_back(c);
    live_[id] = Live{std::move(clip), false};
    return id;
}

void AudioMixer::Set(VoiceId voice, const VoiceSettings& settings) {
    if (!IsPlaying(voice)) return;
    Command c;
    c.type = CommandType::Set;
    c.id = voice;
    c.settings = settings;
    queued_.push_back(c);
}

void AudioMixer::Stop(VoiceId voice) {
    auto it = live_.find(voice);
    if (it == live_.end() || it->second.stopped) return;
    // The entry stays in live_ because the device thread may still be reading the clip; the flag
    // makes IsPlaying false at once and a second Stop do nothing.
    it->second.stopped = true;
    Command c;
    c.type = CommandType::Stop;
    c.id = voice;
    queued_.push_back(c);
}

void AudioMixer::StopAll() {
    // A Play queued after this is untouched, because commands are applied in order.
    for (auto& [id, live] : live_) live.stopped = true;
    Command c;
    c.type = CommandType::StopAll;
    queued_.push_back(c);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    auto it = live_.find(voice);
    return it != live_.end() && !it->second.stopped;
}

void AudioMixer::Update() {
    ended_.clear();
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The inbox still holds commands when the device thread has not taken the last batch; the
        // new ones then go behind them to keep the order.
        if (inbox_.empty()) inbox_.swap(queued_);
        else inbox_.insert(inbox_.end(), queued_.begin(), queued_.end());
        ended_.swap(outbox_);
    }
    queued_.clear();
    // Only now may a clip be released: the device thread is done with it.
    for (VoiceId id : ended_) live_.erase(id);
}

void AudioMixer::SetMasterVolume(float volume) {
    // A non-finite volume falls back to the current one, so it changes nothing.
    master_.store(Sanitised(volume, 0.0f, 1.0f, MasterVolume()), std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------------
// Device thread

float AudioMixer::Limit(float x) {
    if (!std::isfinite(x)) return 0.0f;
    const float ax = std::fabs(x);
    if (ax <= kLimiterKnee) return x;
    const float room = 1.0f - kLimiterKnee;
    // The curve meets the straight part at the knee with the same slope. An input of 1.0 gives 0.8
    // + 0.2 * tanh(1), about 0.952.
    return std::copysign(kLimiterKnee + room * std::tanh((ax - kLimiterKnee) / room), x);
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    Render(out, frames);
}

void AudioMixer::Skip(int frames) {
    if (frames > 0) Render(nullptr, frames);
}

void AudioMixer::Render(float* out, int frames) {
    // Never wait for the main thread: a busy hand-over is simply taken on the next block.
    if (lock_.try_lock()) {
        // work_ was emptied by the previous block, so the swap leaves an empty inbox and passes
        // the buffers round without allocating.
        work_.swap(inbox_);
        lock_.unlock();
    }
    // Commands are applied even while paused, so a voice stopped during a pause still ends and is
    // reported.
    for (const Command& c : work_) Apply(c);
    work_.clear();

    int sounding = 0;
    if (!AudioListener::Pause()) {
        for (Voice& v : voices_) {
            if (!v.id) continue;
            ++sounding;
            if (out && v.clip->HasSound()) MixVoice(v, out, frames);
            else SkipVoice(v, frames);
        }
        if (out) {
            const float gain = MasterVolume() * AudioListener::Volume();
            for (size_t i = 0, n = static_cast<size_t>(frames) * kChannels; i < n; ++i) out[i] = Limit(out[i] * gain);
        }
    }
    mixing_.store(sounding, std::memory_order_relaxed);

    // If the lock is busy the ids wait in done_ for a later block, and their clips simply stay
    // alive longer.
    if (!done_.empty() && lock_.try_lock()) {
        outbox_.insert(outbox_.end(), done_.begin(), done_.end());
        lock_.unlock();
        done_.clear();
    }
}

void AudioMixer::Apply(const Command& c) {
    switch (c.type) {
        case CommandType::Play: {
            auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
            if (free == voices_.end()) {
                // The main side never starts more voices than there are; report it back anyway.
                done_.push_back(c.id);
                return;
            }
            *free = Voice{};
            free->id = c.id;
            free->clip = c.clip;
            Configure(*free, c.settings, true);
            return;
        }
        case CommandType::Set:
        case CommandType::Stop:
            // A voice may have ended by itself before the main thread learnt of it; no slot
            // matches then and the command is dropped.
            for (Voice& v : voices_) {
                if (v.id != c.id) continue;
                if (c.type == CommandType::Set) Configure(v, c.settings, false);
                else Finish(v);
                return;
            }
            return;
        case CommandType::StopAll:
            for (Voice& v : voices_)
                if (v.id) Finish(v);
            return;
    }
}

void AudioMixer::Configure(Voice& v, const VoiceSettings& s, bool start) {
    const float volume = Sanitised(s.volume, 0.0f, 16.0f, 0.0f);
    const float pitch = Sanitised(s.pitch, 0.0f, kMaxPitch, 1.0f);
    // A 24000 Hz clip at pitch 2 gives 2 * 24000 / 48000 = 1 clip frame per output frame. Pitch 0
    // holds the position, so such a voice lasts until it is stopped or its pitch changes.
    v.step = static_cast<double>(pitch) * v.clip->SampleRate() / kSampleRate;
    v.loop = s.loop;
    v.target = volume;
    if (start) {
        v.gain = volume;
        v.gainStep = 0;
    } else {
        // The ramp begins at the present gain, so a change in the middle of a glide does not jump.
        // From 1.0 to 0.5 each frame moves by -0.5 / 256.
        v.gainStep = (v.target - v.gain) / kGainRampFrames;
    }
}

void AudioMixer::Finish(Voice& v) {
    // The id must be saved before the reset below clears it and frees the slot.
    done_.push_back(v.id);
    v = Voice{};
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const int64_t n = clip.Frames();
    const int ch = clip.Channels();
    const float* s = clip.Samples().data();
    for (int f = 0; f < frames; ++f) {
        if (v.gain != v.target) {
            v.gain += v.gainStep;
            // Rounded steps may not land exactly on the target, so passing it snaps to it and ends
            // the ramp.
            if ((v.gainStep >= 0 && v.gain > v.target) || (v.gainStep <= 0 && v.gain < v.target)) v.gain = v.target;
        }
        const int64_t i0 = static_cast<int64_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i0));
        int64_t i1 = i0 + 1;
        // The last frame has no successor: a loop blends into frame 0, a single play repeats the
        // last frame, and neither reads past the samples.
        if (i1 >= n) i1 = v.loop ? 0 : i0;
        const float* a = s + i0 * ch;
        const float* b = s + i1 * ch;
        const float left = (a[0] + (b[0] - a[0]) * frac) * v.gain;
        const float right = ch == 2 ? (a[1] + (b[1] - a[1]) * frac) * v.gain : left;
        out[2 * f] += left;
        out[2 * f + 1] += right;

        v.position += v.step;
        if (v.position >= static_cast<double>(n)) {
            if (!v.loop) {
                // Finish has reset the voice, so the loop must not go on; the rest of the block
                // keeps what other voices added.
                Finish(v);
                return;
            }
            // One step can cross a short clip more than once: with 3 frames, position 2 and step
            // 8, 10 wraps to 1.
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
    }
}

// Where mixing would leave the voice, in one step: the same steps summed at once, so the end
// lands on the frame mixing gives up to rounding in the last place.
void AudioMixer::SkipVoice(Voice& v, int frames) {
    if (v.gain != v.target) {
        const float ramped = v.gain + v.gainStep * static_cast<float>(frames);
        const bool passed = v.gainStep >= 0 ? ramped > v.target : ramped < v.target;
        v.gain = passed ? v.target : ramped;
    }
    const double n = static_cast<double>(v.clip->Frames());
    v.position += v.step * frames;
    if (v.position >= n) {
        if (!v.loop) {
            Finish(v);
            return;
        }
        v.position = std::fmod(v.position, n);
    }
}

}  // namespace engine
