#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A sound emitter: a clip by name with volume, pitch and loop. The mixer reads the playing
// flag; here it is only set and cleared. Like the usual engine, a source with playOnAwake starts
// when it is enabled and stops when it is disabled.
class AudioSource final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    bool IsPlaying() const { return isPlaying_; }

    const std::string& Clip() const { return clip_; }
    void SetClip(std::string clip) { clip_ = std::move(clip); }
    // Always within 0..1, also when the data says otherwise.
    float Volume() const { return Mathf::Clamp01(volume_); }
    void SetVolume(float v) { volume_ = Mathf::Clamp01(v); }
    float Pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool Loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool Mute() const { return mute_; }
    void SetMute(bool on) { mute_ = on; }

    template <class V>
    void Fields(V& v) {
        v("clip", clip_);
        v("volume", volume_);
        v("pitch", pitch_);
        v("loop", loop_);
        v("playOnAwake", playOnAwake_);
        v("mute", mute_);
    }

private:
    std::string clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool isPlaying_ = false;
};

}  // namespace engine
