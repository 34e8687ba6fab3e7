#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;
class World;

// The sound of one World: its mixer, the device the mixer plays on, and the voices of its
// audio sources. Created on first use (the first source played, or For()) with a null device
// that follows the frames; the app swaps in the sound card with SetDevice. It lives exactly as
// long as its World.
//
// Sources only record what they were asked; once a frame, in the World's EndOfFrame hook, the
// system turns those requests into voices (loading clips by name), passes each playing
// source's volume, pitch and loop on to its voices, hands everything to the device thread and
// learns which voices ended, so a source's IsPlaying turns false in the frame after its sound
// did. A device without its own clock is then advanced by the frame's real time.
class AudioSystem {
public:
    static AudioSystem& For(World& world);
    static AudioSystem* Of(const World* world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& Mixer() { return mixer_; }
    AudioDevice& Device() { return *device_; }
    // Stops the current device, then starts this one; null means a frame-following null device.
    // A source still playing a clip begun while nothing listened starts it again with its sound.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // The frame's audio work; the World's EndOfFrame hook runs it.
    void EndOfFrame();

    // Voices belonging to sources.
    size_t VoiceCount() const { return owners_.size(); }

private:
    friend class AudioSource;
    explicit AudioSystem(World& world);

    enum class RequestKind : uint8_t { Play, OneShot, Stop };
    struct Pending {
        RequestKind kind;
        Ref<AudioSource> source;
        std::string clip;
        float scale = 1;
        uint32_t serial = 0;  // the source's play or stop serial when asked
    };
    struct Owner {
        Ref<AudioSource> source;
        bool oneShot = false;
        float scale = 1;
        VoiceSettings sent;
        std::string clip;
        bool silent = false;  // started while nothing listened: a clip without sound
    };

    void Ask(RequestKind kind, AudioSource& source, std::string clip, float scale, uint32_t serial);
    void StartMain(AudioSource& s, const std::string& clip);
    void StartOneShot(AudioSource& s, const std::string& clip, float scale);
    void StopVoicesOf(const AudioSource* s, bool oneShotsToo);
    void GiveSoundToSilentVoices();
    static VoiceSettings SettingsFor(const AudioSource& s, const Owner& o);

    World& world_;
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Pending> requests_;
    std::unordered_map<VoiceId, Owner> owners_;
};

}  // namespace engine
