#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A sound emitter: a clip by name (sounds/<name>.json, see AudioClip) with volume, pitch and
// loop, heard through its World's AudioSystem. Like the usual engine, a source with
// playOnAwake starts when it is enabled and stops when it is disabled; volume, pitch, loop and
// mute changes reach a playing sound within the frame.
class AudioSource final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Starts the clip from its beginning (again, if it is playing).
    void Play();
    // Ends the clip and every one-shot of this source.
    void Stop();
    // Plays `clip` once over whatever the source plays, at the source's volume times
    // `volumeScale` and at its pitch, never looped.
    void PlayOneShot(std::string_view clip, float volumeScale = 1.0f);
    // From Play or PlayOneShot until Stop or the sound has ended; a clip that cannot be loaded
    // turns it false at the end of the frame.
    bool IsPlaying() const { return isPlaying_ || oneShots_ > 0; }
    // Seconds; 0 when there is no such clip.
    float ClipLength() const;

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
    friend class AudioSystem;
    bool CanPlay(std::string_view what) const;

    std::string clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool isPlaying_ = false;

    // Kept by the AudioSystem.
    uint32_t voice_ = 0;       // the voice of the main clip
    int oneShots_ = 0;         // one-shots asked for and not ended
    uint32_t playSerial_ = 0;  // bumped by Play and Stop: an older Play request is void
    uint32_t stopSerial_ = 0;  // bumped by Stop: older one-shot requests are void
};

}  // namespace engine
