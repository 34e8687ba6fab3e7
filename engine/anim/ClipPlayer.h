#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// What a clip does when it reaches its end.
enum class ClipWrapMode : int32_t {
    Once = 0,          // stops playing
    Loop = 1,          // starts over
    ClampForever = 2,  // holds the last frame and keeps playing
};

// One clip of a clip player: a name and a length in seconds.
struct ClipPlayerClip {
    std::string name;
    float length = 0;
    ClipWrapMode wrapMode = ClipWrapMode::Once;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("wrapMode", wrapMode);
    }
};

// The legacy clip player: named clips, one playing at a time, advanced by scaled time in
// Update. `clip` names the default clip, played on enable when `playAutomatically` is set.
class ClipPlayer final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The default clip; false when there is none.
    bool Play();
    // From its start; false (with a warning) for a name the player does not have.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // The playing clip's name, empty when none plays.
    std::string_view PlayingClip() const;
    // Seconds into the playing clip (wrapped for looping clips).
    float ClipTime() const { return time_; }

    void AddClip(std::string name, float length, ClipWrapMode wrapMode = ClipWrapMode::Once);
    bool HasClip(std::string_view name) const { return IndexOf(name) >= 0; }
    // -1 for a name the player does not have.
    float ClipLength(std::string_view name) const;
    const std::vector<ClipPlayerClip>& Clips() const { return clips_; }

    const std::string& DefaultClip() const { return clip_; }
    void SetDefaultClip(std::string name) { clip_ = std::move(name); }
    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    template <class V>
    void Fields(V& v) {
        v("clip", clip_);
        v("playAutomatically", playAutomatically_);
        v("clips", clips_);
    }

private:
    int IndexOf(std::string_view name) const;

    std::string clip_;
    bool playAutomatically_ = true;
    std::vector<ClipPlayerClip> clips_;

    int playing_ = -1;  // index into clips_
    float time_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ClipWrapMode, {engine::ClipWrapMode::Once, "Once"}, {engine::ClipWrapMode::Loop, "Loop"},
                  {engine::ClipWrapMode::ClampForever, "ClampForever"})
