#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device without hardware. Following frames (the default), it moves sound time on as far as
// each frame's real time stands for, so voices end on time in headless runs, without mixing:
// nobody hears it. Tests that listen turn that off and call Pump(frames), which mixes; the last
// mix is kept for inspection.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(bool followFrames = true) : followFrames_(followFrames) {}

    const char* Name() const override { return "null"; }
    void Start(AudioMixer& mixer) override { mixer_ = &mixer; }
    void Stop() override { mixer_ = nullptr; }
    bool RunsItself() const override { return false; }
    // Following frames it only keeps time; pumped (tests that listen) it mixes.
    bool Audible() const override { return !followFrames_; }
    void Advance(double seconds) override;

    // Mixes `frames` frames now (in device-sized blocks), replacing LastOutput(). Nothing
    // without a mixer.
    void Pump(int frames);
    // Interleaved stereo of the last Pump.
    const std::vector<float>& LastOutput() const { return output_; }
    // Frames of sound time moved on, pumped or followed.
    int64_t FramesMixed() const { return framesMixed_; }

    bool FollowsFrames() const { return followFrames_; }
    void SetFollowFrames(bool on) { followFrames_ = on; }

private:
    static constexpr int kBlockFrames = 512;

    AudioMixer* mixer_ = nullptr;
    bool followFrames_;
    double owed_ = 0;  // frames of sound time not mixed yet (the fraction of a frame)
    int64_t framesMixed_ = 0;
    std::vector<float> output_;
};

}  // namespace engine
