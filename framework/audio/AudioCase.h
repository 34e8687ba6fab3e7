#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/EnumNames.h"
#include "framework/core/Delegate.h"

namespace Brightwell {

// What a source plays: music follows the music volume and loops, sounds follow the sounds volume.
enum class AudioType : std::int32_t {
    Music = 0,
    Sound = 1,
};

// A clip played on one source that the caller keeps, to stop or fade it or to hear when it ends.
// The source is held weakly: once its object is gone every operation does nothing.
class AudioCase {
public:
    using AudioCallback = Delegate<void()>;

    // Gives the source the clip; playing is up to the caller.
    AudioCase(std::string clip, engine::AudioSource* source, AudioType type);
    virtual ~AudioCase() = default;
    AudioCase(const AudioCase&) = delete;
    AudioCase& operator=(const AudioCase&) = delete;

    engine::Ref<engine::AudioSource> source;
    AudioType type = AudioType::Sound;
    AudioCallback onAudioEnded;

    engine::AudioSource* Source() const { return source.Get(); }

    virtual void Play();
    // Also stops the wait for the clip's end, so a stopped case never calls back.
    void Stop();
    // Calls back once the clip's length has passed in scaled time (frozen while the game is
    // paused). The wait runs on the tween runner; a later call replaces the earlier wait.
    AudioCase& OnComplete(AudioCallback callback);
    // Lowers the volume to 0 over `time` seconds, then stops the source.
    void FadeOut(float time);
    void FadeIn(float volume, float time);

private:
    engine::RoutineHandle endRoutine_;
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::AudioType, {Brightwell::AudioType::Music, "Music"},
                  {Brightwell::AudioType::Sound, "Sound"})
