/*
 * Plays a quickly repeated sound from a pool of dedicated sources: Play advances the caller's run
 * to get a pitch, then looks for an idle source to play the clip at it. The run belongs to the
 * caller, so several kinds of sound can share one pool while each climbs on its own.
 */
#include "framework/audio/RisingPitchSources.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "framework/audio/AudioCaseCustom.h"
#include "framework/audio/AudioController.h"

namespace Brightwell {

void RisingPitchSources::Init(int amount) {
    // Gives back what an earlier Init took, so calling it again replaces the pool instead of
    // adding to it.
    Release();
    if (!AudioController::Instance()) return;
    for (int i = 0; i < amount; ++i)
        if (auto source = AudioController::GetCustomSource(false, AudioType::Sound))
            sources.push_back(std::move(source));
}

void RisingPitchSources::Release() {
    for (const auto& c : sources) AudioController::ReleaseCustomSource(c);
    sources.clear();
}

bool RisingPitchSources::Advance(Run& run, double now, const Settings& s, float& pitch) {
    if (!(now > run.lastTime)) return false;
    if (now > run.resetTime) {
        run.pitchStep = 0;
    } else if (++run.pitchStep > s.pitchSteps) {
        // With 20 steps and a loop step of 12, step 20 is followed by 12, so the pitch drops from
        // the maximum to 0.6 of the range.
        run.pitchStep = s.loopStep;
    }
    pitch = s.minPitch + (s.maxPitch - s.minPitch) * engine::Mathf::Clamp01(static_cast<float>(run.pitchStep) /
                                                                            static_cast<float>(s.pitchSteps));
    // Holds the end of the cooldown, not the moment of this sound.
    run.lastTime = now + s.cooldown;
    run.resetTime = now + s.resetTime;
    return true;
}

AudioCaseCustom* RisingPitchSources::GetFreeCase() const {
    for (const auto& c : sources) {
        engine::AudioSource* source = c ? c->Source() : nullptr;
        if (source && !source->IsPlaying()) return c.get();
    }
    return nullptr;
}

void RisingPitchSources::Play(Run& run, double now, const Settings& settings, const std::string& clip) {
    float pitch = 1.0f;
    if (!Advance(run, now, settings, pitch) || clip.empty()) return;
    AudioCaseCustom* free = GetFreeCase();
    if (!free) return;
    free->Source()->SetPitch(pitch);
    free->Play(clip);
}

}  // namespace Brightwell
