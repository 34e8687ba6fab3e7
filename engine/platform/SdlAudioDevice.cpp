#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// About 10 ms per buffer: short enough that a sound starts with its frame.
constexpr Uint16 kBufferFrames = 512;

void QuitAudio() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last SDL user in the process releases SDL's own state too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::WarningF("Audio: no sound ({}); playing silently.", SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    // SDL opens devices paused: the callback runs, and reads the mixer, only after Start.
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(0));
    want.userdata = device.get();
    SDL_AudioSpec have;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::WarningF("Audio: no sound device ({}); playing silently.", SDL_GetError());
        QuitAudio();
        return std::make_unique<NullAudioDevice>();
    }
    device->id_ = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::InfoF("Audio: {} Hz, {} channels, {} frames per buffer on {}", have.freq, have.channels, have.samples,
               driver ? driver : "?");
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);  // waits for a running callback
    QuitAudio();
}

void SdlAudioDevice::Start(AudioMixer& mixer) {
    SDL_LockAudioDevice(id_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
}

void SdlAudioDevice::Stop() {
    SDL_PauseAudioDevice(id_, 1);
    // Taking the lock waits out a callback in progress.
    SDL_LockAudioDevice(id_);
    mixer_ = nullptr;
    SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    if (!device->mixer_ || frames <= 0) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
