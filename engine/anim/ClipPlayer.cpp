/*
 * Keeps one clip at a time as an index into the clip list, with a time that Update moves on. Play
 * looks the name up and restarts the time at 0; Update applies the wrap mode once the time reaches
 * the clip's length. An index of -1 means nothing plays, which is how Stop and a finished Once
 * clip leave it.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void ClipPlayer::OnEnable() {
    if (playAutomatically_ && !clip_.empty()) Play(clip_);
}

void ClipPlayer::OnDisable() { Stop(); }

void ClipPlayer::Update() {
    // The list can change under a held index when Fields loads it again, so an index past its end
    // counts as stopped.
    if (playing_ < 0 || playing_ >= static_cast<int>(clips_.size())) {
        playing_ = -1;
        return;
    }
    const ClipPlayerClip& c = clips_[static_cast<size_t>(playing_)];
    time_ += Time::DeltaTime();
    if (time_ < c.length) return;
    switch (c.wrapMode) {
        // With a length of 2, a time of 5 becomes 1, so a long frame may skip whole loops. A
        // length of 0 would make fmod return NaN, hence the fixed 0.
        case ClipWrapMode::Loop: time_ = c.length > 0 ? std::fmod(time_, c.length) : 0.0f; break;
        case ClipWrapMode::ClampForever: time_ = c.length; break;
        case ClipWrapMode::Once:
        default:
            // The time stays at the end here, so ClipTime still gives the full length after the
            // clip finished, whereas Stop sets it to 0.
            time_ = c.length;
            playing_ = -1;
            break;
    }
}

bool ClipPlayer::Play() {
    if (clip_.empty()) return false;
    return Play(clip_);
}

bool ClipPlayer::Play(std::string_view name) {
    int i = IndexOf(name);
    if (i < 0) {
        const GameObject* g = GetGameObject();
        Log::WarningF("[ClipPlayer]: Clip '{}' is missing on '{}'!", name, g ? g->Name() : std::string());
        return false;
    }
    playing_ = i;
    time_ = 0;
    return true;
}

void ClipPlayer::Stop() {
    playing_ = -1;
    time_ = 0;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && playing_ < static_cast<int>(clips_.size()) &&
           clips_[static_cast<size_t>(playing_)].name == name;
}

std::string_view ClipPlayer::PlayingClip() const {
    if (playing_ < 0 || playing_ >= static_cast<int>(clips_.size())) return {};
    return clips_[static_cast<size_t>(playing_)].name;
}

void ClipPlayer::AddClip(std::string name, float length, ClipWrapMode wrapMode) {
    int i = IndexOf(name);
    if (i >= 0) {
        // Same name again replaces, as re-adding a clip does in the usual engine.
        clips_[static_cast<size_t>(i)].length = length;
        // A clip that is playing keeps its index and time, so the next Update measures it against
        // the new length.
        clips_[static_cast<size_t>(i)].wrapMode = wrapMode;
        return;
    }
    clips_.push_back({std::move(name), length, wrapMode});
}

float ClipPlayer::ClipLength(std::string_view name) const {
    int i = IndexOf(name);
    return i >= 0 ? clips_[static_cast<size_t>(i)].length : -1.0f;
}

int ClipPlayer::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
