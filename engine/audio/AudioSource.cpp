#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay(std::string_view what) const {
    if (IsActiveAndEnabled()) return true;
    Log::WarningF("[Audio]: {} on the disabled audio source of '{}' is ignored.", what, GetGameObject()->Name());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    ++playSerial_;
    // A source without a clip has nothing to play (but still ends what it played).
    isPlaying_ = !clip_.empty();
    if (World* w = GetWorld())
        AudioSystem::For(*w).Ask(AudioSystem::RequestKind::Play, *this, clip_, 1.0f, playSerial_);
}

void AudioSource::Stop() {
    ++playSerial_;
    ++stopSerial_;
    isPlaying_ = false;
    oneShots_ = 0;
    // Nothing to stop in a World that never played a sound; and no system is made while the
    // World tears down.
    if (AudioSystem* s = AudioSystem::Of(GetWorld())) s->Ask(AudioSystem::RequestKind::Stop, *this, {}, 1.0f, 0);
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (clip.empty()) {
        Log::WarningF("[Audio]: PlayOneShot on '{}' without a clip.", GetGameObject()->Name());
        return;
    }
    const float scale = std::isfinite(volumeScale) && volumeScale > 0 ? volumeScale : 0.0f;
    World* w = GetWorld();
    if (!w) return;
    ++oneShots_;
    AudioSystem::For(*w).Ask(AudioSystem::RequestKind::OneShot, *this, std::string(clip), scale, stopSerial_);
}

float AudioSource::ClipLength() const {
    std::shared_ptr<const AudioClip> clip = AudioClip::Find(clip_, false);  // only its length
    return clip ? clip->Length() : 0.0f;
}

}  // namespace engine
