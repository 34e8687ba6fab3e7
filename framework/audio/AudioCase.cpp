/*
 * Ties a clip to one source that may vanish at any time, so every step looks the source up again.
 * The end of a clip is a timed wait on the tween runner, and fades are volume tweens on the
 * source.
 */
#include "framework/audio/AudioCase.h"

#include <utility>

#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell {

namespace {

// The callback travels by value in the routine's frame: the case may be gone when it fires.
engine::Routine CallAfter(float seconds, AudioCase::AudioCallback callback) {
    co_await engine::Wait::Seconds(seconds);
    callback();
}

}  // namespace

AudioCase::AudioCase(std::string clip, engine::AudioSource* source_, AudioType type_) : source(source_), type(type_) {
    if (source_) source_->SetClip(std::move(clip));
}

void AudioCase::Play() {
    if (engine::AudioSource* s = source.Get()) s->Play();
}

void AudioCase::Stop() {
    if (engine::AudioSource* s = source.Get()) s->Stop();
    if (endRoutine_) {
        Tween::StopCustomCoroutine(endRoutine_);
        endRoutine_ = {};
    }
}

AudioCase& AudioCase::OnComplete(AudioCallback callback) {
    onAudioEnded = std::move(callback);
    if (endRoutine_) Tween::StopCustomCoroutine(endRoutine_);
    engine::AudioSource* s = source.Get();
    // The length is read now and the wait counts from this call, not from Play: a 2.5 second clip
    // calls back 2.5 seconds from here.
    endRoutine_ = Tween::InvokeCoroutine(CallAfter(s ? s->ClipLength() : 0.0f, onAudioEnded));
    return *this;
}

void AudioCase::FadeOut(float time) {
    // The completion captures this reference, not the case, which may be destroyed during the
    // fade.
    engine::Ref<engine::AudioSource> target = source;
    TweenExtensions::DOVolume(source.Get(), 0.0f, time)->OnComplete([target] {
        if (engine::AudioSource* s = target.Get()) s->Stop();
    });
}

void AudioCase::FadeIn(float volume, float time) { TweenExtensions::DOVolume(source.Get(), volume, time); }

}  // namespace Brightwell
