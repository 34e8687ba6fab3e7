#pragma once

namespace engine {

class AudioMixer;

// Where mixed sound goes: the sound card (SdlAudioDevice in engine/platform), or nowhere
// (NullAudioDevice, for headless runs and tests). A device pulls 48 kHz stereo float from one
// mixer between Start and Stop; the mixer must outlive that.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    virtual void Start(AudioMixer& mixer) = 0;
    // When it returns, the device no longer calls the mixer.
    virtual void Stop() = 0;
    // True for a device with its own clock (a sound card pulling on its own thread). Others
    // are driven by Advance with the real time of each frame.
    virtual bool RunsItself() const = 0;
    virtual void Advance(double seconds) { (void)seconds; }
    // Whether anything is heard: a device that only keeps time gets silent clips, so nothing
    // is synthesised for it (AudioClip::Find).
    virtual bool Audible() const { return true; }
};

}  // namespace engine
