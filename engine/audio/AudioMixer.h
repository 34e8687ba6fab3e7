#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 is no voice

struct VoiceSettings {
    float volume = 1.0f;  // 0 and up; the summed output is limited, not each voice
    float pitch = 1.0f;   // playback speed, 0..kMaxPitch; 2 plays an octave up in half the time
    bool loop = false;

    bool operator==(const VoiceSettings&) const = default;
};

// The software mixer: voices playing clips at their own volume and pitch (resampled with
// linear interpolation), summed to 48 kHz interleaved stereo, scaled by the master volume and
// the listener's volume, and soft-limited so the sum never clips. While the listener pause flag
// is set the output is silent and every voice keeps its position.
//
// Two threads use it. The main thread queues commands (Play, Set, Stop) and once a frame calls
// Update(), which hands them over and takes back the voices that ended. The device thread calls
// Mix(); it never waits for the main thread (it only try-locks the short hand-over) and does not
// allocate in steady state. Clips stay owned by the main thread until their voice is reported
// ended, so the device thread never frees one.
class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr float kMaxPitch = 8.0f;
    // A volume change glides over this many frames instead of stepping (no zipper clicks).
    static constexpr int kGainRampFrames = 256;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // --- Main thread ----------------------------------------------------------------------
    // A new voice, heard from the next Update(); 0 (logged) for an empty clip or when
    // kMaxVoices are already playing.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Set(VoiceId voice, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void StopAll();
    // From Play until Stop or until an Update() learns that it ended.
    bool IsPlaying(VoiceId voice) const;
    // Voices started and not yet reported ended (stopped ones included until then).
    int ActiveVoiceCount() const { return static_cast<int>(live_.size()); }

    // Hands queued commands to the device thread and collects the voices it finished.
    void Update();
    // The voices that ended (naturally or stopped) as learnt by the last Update().
    const std::vector<VoiceId>& Ended() const { return ended_; }

    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_.load(std::memory_order_relaxed); }

    // --- Device thread --------------------------------------------------------------------
    // Writes `frames` frames of interleaved stereo into `out`.
    void Mix(float* out, int frames);
    // Moves every voice on by `frames` frames as Mix would, ending the ones that run out,
    // without computing a sample: sound time for a device nobody listens to.
    void Skip(int frames);
    // Voices that sounded in the last Mix().
    int MixingVoiceCount() const { return mixing_.load(std::memory_order_relaxed); }

    // The limiter on the summed signal: linear up to the knee, then bending smoothly towards 1.
    static float Limit(float x);
    static constexpr float kLimiterKnee = 0.8f;

private:
    enum class CommandType : uint8_t { Play, Set, Stop, StopAll };
    struct Command {
        CommandType type = CommandType::Play;
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        VoiceSettings settings;
    };
    struct Voice {
        VoiceId id = 0;  // 0: free
        const AudioClip* clip = nullptr;
        double position = 0;  // frames into the clip
        double step = 1;      // clip frames per output frame
        float gain = 0, target = 0, gainStep = 0;
        bool loop = false;
    };
    struct Live {
        std::shared_ptr<const AudioClip> clip;
        bool stopped = false;
    };

    // Device thread.
    void Apply(const Command& c);
    void Configure(Voice& v, const VoiceSettings& s, bool start);
    void Finish(Voice& v);
    // Takes the main thread's commands, moves the voices on (summing them into `out` unless it
    // is null) and hands the ended ones back.
    void Render(float* out, int frames);
    void MixVoice(Voice& v, float* out, int frames);
    void SkipVoice(Voice& v, int frames);

    // Main thread.
    std::unordered_map<VoiceId, Live> live_;
    std::vector<Command> queued_;
    std::vector<VoiceId> ended_;
    VoiceId nextId_ = 1;

    // The hand-over, guarded by lock_.
    std::mutex lock_;
    std::vector<Command> inbox_;
    std::vector<VoiceId> outbox_;

    // Device thread.
    std::vector<Command> work_;
    std::vector<VoiceId> done_;
    std::array<Voice, kMaxVoices> voices_{};

    std::atomic<float> master_{1.0f};
    std::atomic<int> mixing_{0};
};

}  // namespace engine
