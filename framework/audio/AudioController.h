#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/audio/AudioCase.h"
#include "framework/audio/AudioCaseCustom.h"
#include "framework/audio/AudioSettings.h"
#include "framework/core/Delegate.h"

namespace Brightwell {

// The one sound service: a plain object made at start-up by the audio module, used through
// static operations. One-shot sounds and music share a small set of sources on the
// initialiser's object (which outlives every scene); looping or quickly repeated effects get a
// dedicated source of their own. The music and sounds volumes and the vibration switch live in
// the stored settings, so they survive a restart.
//
// Shared sources are taken by play state: the first one not playing, else a new one. The set
// therefore grows to the most sounds ever heard at once and never shrinks, which keeps
// allocation out of busy moments after the first.
class AudioController {
public:
    using AudioType = Brightwell::AudioType;
    using OnVolumeChangedCallback = Delegate<void(float volume)>;
    using OnVibrationChangedCallback = Delegate<void(bool state)>;

    static constexpr int AUDIO_SOURCES_AMOUNT = 4;

    AudioController() = default;
    ~AudioController();
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    // Becomes the instance, makes the shared sources on `target` and reads the stored volumes
    // and vibration switch (so the stored-preference settings must exist first). A second
    // controller, or missing settings, is logged and stays uninitialised.
    void Init(AudioSettings* settings, engine::GameObject* target);

    // --- Playing ------------------------------------------------------------------------------
    // Once, at the sounds volume times `volumePercentage`.
    static void PlaySound(const std::string& clip, float volumePercentage = 1.0f, float pitch = 1.0f);
    // Looped, at the music volume times `volumePercentage`.
    static void PlayMusic(const std::string& clip, float volumePercentage = 1.0f);
    // One of the music clips at random; nothing while there are none.
    static void PlayRandomMusic();
    // As PlaySound and PlayMusic, keeping a case for the source. Null when nothing could play.
    static std::shared_ptr<AudioCase> PlaySmartSound(const std::string& clip, float volumePercentage = 1.0f,
                                                     float pitch = 1.0f);
    static std::shared_ptr<AudioCase> PlaySmartMusic(const std::string& clip, float volumePercentage = 1.0f,
                                                     float pitch = 1.0f);

    // --- Dedicated sources --------------------------------------------------------------------
    // A new source on the target with the type's defaults. Released sources are kept, not
    // handed out again. Null (logged) before Init or once the target is gone.
    static std::shared_ptr<AudioCaseCustom> GetCustomSource(bool autoRelease, AudioType audioType);
    // Nothing for a case that is not in use. A fade time of exactly 0 stops at once; any other
    // lowers the volume to 0 over that time first.
    static void ReleaseCustomSource(const AudioCaseCustom* audioCase, float fadeTime = 0.0f);
    static void ReleaseCustomSource(const std::shared_ptr<AudioCaseCustom>& audioCase, float fadeTime = 0.0f) {
        ReleaseCustomSource(audioCase.get(), fadeTime);
    }

    // --- Stopping -----------------------------------------------------------------------------
    static void StopStream(const AudioCase* audioCase, float fadeTime = 0.0f);
    static void StopStream(const std::shared_ptr<AudioCase>& audioCase, float fadeTime = 0.0f) {
        StopStream(audioCase.get(), fadeTime);
    }
    // Nothing for a source that is not an active sound (music).
    static void StopSound(engine::AudioSource* source, float fadeTime = 0.0f);
    static void StopMusic(engine::AudioSource* source, float fadeTime = 0.0f);
    static void ReleaseMusic();
    static void ReleaseSounds();
    // Only the dedicated sources asked for with auto-release.
    static void ReleaseCustomStreams();
    static void ReleaseStreams();

    // --- Volumes and vibration ------------------------------------------------------------------
    // Stored at once; reaches what plays now and raises the change event.
    static void SetMusicVolume(float volume);
    static void SetSoundsVolume(float volume);
    static float GetMusicVolume();
    static float GetSoundsVolume();
    static void SetVibrationState(bool state);
    static bool IsVibrationEnabled();
    // From the stored settings, not from what this run was told.
    static bool IsAudioModuleEnabled();
    static bool IsVibrationModuleEnabled();

    // Music: looped at the music volume; Sound: once at the sounds volume; any other value:
    // volume 1. Always no clip, pitch 1, not muted, not playing on enable.
    static void SetSourceDefaultSettings(engine::AudioSource* source, AudioType type);

    static inline OnVolumeChangedCallback OnMusicVolumeChanged;
    static inline OnVolumeChangedCallback OnSoundsVolumeChanged;
    static inline OnVibrationChangedCallback OnVibrationChanged;

    static const std::vector<std::string>& MusicAudioClips();
    static const Brightwell::Sounds& Sounds();
    static const Brightwell::Music& Music();
    static const Brightwell::Vibrations& Vibrations();

    // --- Instance and what it holds ----------------------------------------------------------------
    static AudioController* Instance();
    // The module hands its controller over; it is kept only when its Init made it the instance.
    static void SetInstance(std::unique_ptr<AudioController> controller);
    // Back to the first-use state (tests, world teardown).
    static void ResetState();

    AudioSettings* Settings() const { return settings_; }
    engine::GameObject* Target() const { return target_.Get(); }

    static const std::vector<engine::Ref<engine::AudioSource>>& AudioSources();
    static const std::vector<engine::Ref<engine::AudioSource>>& ActiveSounds();
    static const std::vector<engine::Ref<engine::AudioSource>>& ActiveMusic();
    static const std::vector<engine::Ref<engine::AudioSource>>& CustomSources();
    static const std::vector<std::shared_ptr<AudioCaseCustom>>& ActiveCustomSourcesCases();

private:
    using SourceList = std::vector<engine::Ref<engine::AudioSource>>;

    static AudioController* Ready();
    engine::AudioSource* CreateSource();
    engine::AudioSource* GetAudioSource();
    engine::AudioSource* Start(const std::string& clip, AudioType type, float volume, float pitch,
                               std::shared_ptr<AudioCase>* keep);
    void StopActive(bool music, engine::AudioSource* source, float fadeTime);
    void FinishCustomRelease(const AudioCaseCustom* audioCase);

    AudioSettings* settings_ = nullptr;
    engine::Ref<engine::GameObject> target_;
    std::vector<std::string> fields_;  // the field names of Music, in order
    SourceList audioSources_;
    SourceList activeSounds_;
    SourceList activeMusic_;
    SourceList customSources_;
    std::vector<std::shared_ptr<AudioCaseCustom>> activeCustomSourcesCases_;
};

}  // namespace Brightwell
