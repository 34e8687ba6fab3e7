#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/audio/AudioSettings.h"

namespace Brightwell {

// The sound service: a plain object made at start-up by the audio module. This version holds
// only what the module calls; playing sounds comes with the audio service.
class AudioController {
public:
    // Remembers the settings and the object the audio sources go on; becomes the instance.
    void Init(AudioSettings* settings, engine::GameObject* target);
    // Plays one of the music clips; nothing while there are none.
    static void PlayRandomMusic();

    static AudioController* Instance();
    // The module hands the new controller over; it lives for the process.
    static void SetInstance(std::unique_ptr<AudioController> controller);
    static void ResetState();

    AudioSettings* Settings() const { return settings_; }
    engine::GameObject* Target() const { return target_.Get(); }

private:
    AudioSettings* settings_ = nullptr;
    engine::Ref<engine::GameObject> target_;
};

}  // namespace Brightwell
