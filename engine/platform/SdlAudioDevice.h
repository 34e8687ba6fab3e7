#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The default sound output through SDL at 48 kHz stereo float (SDL converts if the card wants
// something else). SDL's audio thread calls the mixer for every buffer between Start and Stop.
class SdlAudioDevice final : public AudioDevice {
public:
    // The opened default device, or a null device following the frames (logged) when SDL audio
    // or the device cannot be had: a machine without sound still runs the game.
    static std::unique_ptr<AudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const char* Name() const override { return "sdl"; }
    void Start(AudioMixer& mixer) override;
    void Stop() override;
    bool RunsItself() const override { return true; }

private:
    explicit SdlAudioDevice(uint32_t id) : id_(id) {}
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t id_;
    AudioMixer* mixer_ = nullptr;  // written only while the device is locked
};

}  // namespace engine
