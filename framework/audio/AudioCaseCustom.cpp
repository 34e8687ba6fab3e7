/*
 * Lets a caller play clip after clip on a source of its own, leaving default settings and release
 * to AudioController.
 */
#include "framework/audio/AudioCaseCustom.h"

#include <utility>

#include "engine/core/Log.h"
#include "framework/audio/AudioController.h"

namespace Brightwell {

AudioCaseCustom::AudioCaseCustom(engine::AudioSource* source_, AudioType type_, bool autoRelease_)
    : AudioCase(std::string(), source_, type_), autoRelease(autoRelease_) {}

void AudioCaseCustom::Play() {
    engine::AudioSource* s = source.Get();
    if (!s) return;
    if (s->Clip().empty()) {
        engine::Log::Info("Audio clip is null");
        return;
    }
    s->Play();
}

void AudioCaseCustom::Play(std::string clip) {
    if (engine::AudioSource* s = source.Get()) s->SetClip(std::move(clip));
    Play();
}

void AudioCaseCustom::SetSourceTypeDefaultSettings(AudioType type_) {
    AudioController::SetSourceDefaultSettings(source.Get(), type_);
}

// The controller uses the pointer to find its shared entry. With a fade of 0 that entry goes
// during this call, so the caller must hold its own.
void AudioCaseCustom::ReleaseCustomSource(float fadeTime) { AudioController::ReleaseCustomSource(this, fadeTime); }

}  // namespace Brightwell
