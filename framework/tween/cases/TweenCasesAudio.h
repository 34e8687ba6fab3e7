#pragma once

#include "engine/audio/AudioSource.h"
#include "framework/tween/cases/TweenCaseFunction.h"

// Cases of sound: the volume of an audio source (fades of music and ambience).
namespace Brightwell {

namespace tween_access {

struct Volume {
    static float Get(const engine::AudioSource& s) { return s.Volume(); }
    static void Set(engine::AudioSource& s, float v) { s.SetVolume(v); }
};

}  // namespace tween_access

BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseAudioSourceVolume, engine::AudioSource, float, tween_access::Volume)

}  // namespace Brightwell
