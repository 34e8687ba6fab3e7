#pragma once

#include <string>

#include "framework/audio/AudioCase.h"

namespace Brightwell {

// A dedicated source handed out by AudioController::GetCustomSource for sounds that loop or
// repeat quickly (footsteps, the rising money sound); the caller plays its own clips on it.
class AudioCaseCustom final : public AudioCase {
public:
    AudioCaseCustom(engine::AudioSource* source, AudioType type, bool autoRelease);

    // Whether ReleaseCustomStreams takes this source back.
    bool autoRelease = false;

    // Plays the source's clip; without one it says so and plays nothing.
    void Play() override;
    void Play(std::string clip);
    void SetSourceTypeDefaultSettings(AudioType type);
    void ReleaseCustomSource(float fadeTime);
};

}  // namespace Brightwell
