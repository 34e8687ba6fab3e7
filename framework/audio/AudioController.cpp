/*
 * Plays the game's sounds and music on a pool of sources that sit on one object, and hands out
 * separate sources to callers that manage their own. Init publishes the controller and loads the
 * saved volumes, after which SetInstance takes ownership. A play call takes an idle source, resets
 * it, sets it up and lists it as active; stopping or releasing takes it off that list, at once or
 * when a fade ends. Volume changes are saved, passed to the active sources and then announced.
 */
#include "framework/audio/AudioController.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell {

namespace {

using SettingsKey = PrefsSettings::Key;

// Volumes and the vibration switch are process-wide: they are read and set also while no
// controller exists (the settings page may come before a failed start-up is noticed).
struct AudioStatics {
    // The running controller, set by Init. It does not own; `owned` does, once SetInstance has
    // been called, so between the two calls the caller must keep the object alive.
    AudioController* audioController = nullptr;
    std::unique_ptr<AudioController> owned;
    bool vibrationState = false;
    float soundsVolume = 1.0f;
    float musicVolume = 1.0f;
    std::vector<std::string> musicAudioClips;
    Brightwell::Sounds sounds;
    Brightwell::Music music;
    Brightwell::Vibrations vibrations;
};

// Built on first use, so code running before any controller exists already finds usable defaults:
// both volumes 1 and vibration off.
AudioStatics& S() {
    static AudioStatics statics;
    return statics;
}

// Collects the string fields of the music record: each one is a track.
struct ClipFieldCollector {
    std::vector<std::string>& names;
    std::vector<std::string>& clips;

    // Being an exact match, this overload wins over the template for string fields, and the
    // template swallows the other types. Name and clip are added together, so index i means the
    // same track in both lists.
    void operator()(const char* name, std::string& clip) {
        names.emplace_back(name);
        clips.push_back(clip);
    }
    template <class T>
    void operator()(const char*, T&) {}
};

using SourceList = std::vector<engine::Ref<engine::AudioSource>>;

// A null source would match any entry whose object is gone. StopActive and Start both rule out
// null before asking.
bool Contains(const SourceList& list, const engine::AudioSource* source) {
    return std::any_of(list.begin(), list.end(), [source](const auto& r) { return r.Get() == source; });
}

void Remove(SourceList& list, const engine::AudioSource* source) {
    list.erase(std::remove_if(list.begin(), list.end(), [source](const auto& r) { return r.Get() == source; }),
               list.end());
}

void StopAndClear(engine::AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->SetClip({});
}

// The accessors return references, so the empty answer needs an object that outlives the call.
const SourceList& NoSources() {
    static const SourceList none;
    return none;
}

}  // namespace

// A controller refused by Init was never published, so destroying it must leave the running one in
// place.
AudioController::~AudioController() {
    if (S().audioController == this) S().audioController = nullptr;
}

void AudioController::Init(AudioSettings* settings, engine::GameObject* target) {
    AudioStatics& s = S();
    if (s.audioController) {
        engine::Log::Error("[Audio Controller]: Module already exists!");
        return;
    }
    if (!settings) {
        engine::Log::Error(
            "[AudioController]: Audio Settings is NULL! Please assign audio settings scriptable on Audio Controller "
            "script.");
        return;
    }

    s.audioController = this;
    settings_ = settings;
    target_ = engine::Ref<engine::GameObject>(target);
    s.sounds = settings->Sounds();
    s.music = settings->Music();
    s.vibrations = settings->Vibrations();

    fields_.clear();
    s.musicAudioClips.clear();
    // The walk takes fields by non-const reference, so it goes over a copy. The type is written
    // with its namespace because inside the class plain Music names the accessor function.
    Brightwell::Music music = s.music;
    ClipFieldCollector collect{fields_, s.musicAudioClips};
    music.Fields(collect);

    audioSources_.clear();
    if (!target) engine::Log::Error("[AudioController]: The audio sources' object is missing; nothing will be heard.");
    for (int i = 0; target && i < AUDIO_SOURCES_AMOUNT; ++i) {
        if (engine::AudioSource* source = CreateSource()) audioSources_.emplace_back(source);
    }

    // The sources above were created before these values were read and may carry an older volume.
    // Start applies the defaults again at each play, which brings them up to date.
    s.vibrationState = PrefsSettings::GetBool(SettingsKey::Vibration);
    s.soundsVolume = PrefsSettings::GetFloat(SettingsKey::SoundsVolume);
    s.musicVolume = PrefsSettings::GetFloat(SettingsKey::MusicVolume);
}

// Used by calls that need a controller to play something, where its absence is worth an error. The
// stop and release calls read the pointer directly and do nothing without one, so they can run
// during shutdown without logging.
AudioController* AudioController::Ready() {
    AudioController* c = S().audioController;
    if (!c) {
        engine::Log::Error(
            "[AudioController]: The controller isn't initialized! Add Audio Controller module to Project Init "
            "Settings.");
    }
    return c;
}

engine::AudioSource* AudioController::CreateSource() {
    engine::GameObject* target = target_.Get();
    if (!target) {
        engine::Log::Error("[AudioController]: The audio sources' object is gone; nothing will be heard.");
        return nullptr;
    }
    // All sources are components of this one object, so they disappear together with it; that is
    // why the lists hold weak references.
    engine::AudioSource* source = target->AddComponent<engine::AudioSource>();
    SetSourceDefaultSettings(source, AudioType::Sound);
    return source;
}

// Takes the first source that is not playing and skips entries whose object is gone. When all are
// busy the pool grows by one: with 4 sources playing, the next call adds a fifth, which stays in
// the pool for later calls.
engine::AudioSource* AudioController::GetAudioSource() {
    for (const auto& r : audioSources_) {
        engine::AudioSource* source = r.Get();
        if (source && !source->IsPlaying()) return source;
    }
    engine::AudioSource* source = CreateSource();
    if (source) audioSources_.emplace_back(source);
    return source;
}

// Also empties the clip, so it has to run before a clip is set, and before a volume other than the
// default is chosen. Start relies on this order.
void AudioController::SetSourceDefaultSettings(engine::AudioSource* source, AudioType type) {
    if (!source) return;
    switch (type) {
        case AudioType::Music:
            source->SetLoop(true);
            source->SetVolume(S().musicVolume);
            break;
        case AudioType::Sound:
            source->SetLoop(false);
            source->SetVolume(S().soundsVolume);
            break;
        default: source->SetVolume(1.0f); break;
    }
    // Our sources are always flat (no 3D placement) and go straight to the mixer.
    source->SetClip({});
    source->SetPitch(1.0f);
    source->SetMute(false);
    source->SetPlayOnAwake(false);
}

// Common path of the play calls. `volume` is the final value, already multiplied by the caller.
// With `keep` the caller gets a case for the source; when no source can be had, `keep` is left as
// it was, which is how the smart calls come to return null.
engine::AudioSource* AudioController::Start(const std::string& clip, AudioType type, float volume, float pitch,
                                            std::shared_ptr<AudioCase>* keep) {
    // A missing clip is a data mistake worth seeing, but the call goes on (silently), as the
    // rest of the game does not check the clip either.
    if (clip.empty()) engine::Log::Error("[AudioController]: Audio clip is null");
    engine::AudioSource* source = GetAudioSource();
    if (!source) return nullptr;
    SetSourceDefaultSettings(source, type);
    // The case's constructor sets the clip itself, so only the other branch has to do it.
    if (keep) *keep = std::make_shared<AudioCase>(clip, source, type);
    else source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
    SourceList& active = type == AudioType::Music ? activeMusic_ : activeSounds_;
    // A sound that ends by itself stays listed, so a reused source may be here already; the check
    // keeps it to one entry per list.
    if (!Contains(active, source)) active.emplace_back(source);
    return source;
}

// `volumePercentage` is a factor, not a number out of 100: with a sounds volume of 0.5 and a
// factor of 0.8 the source plays at 0.4.
void AudioController::PlaySound(const std::string& clip, float volumePercentage, float pitch) {
    if (AudioController* c = Ready())
        c->Start(clip, AudioType::Sound, S().soundsVolume * volumePercentage, pitch, nullptr);
}

void AudioController::PlayMusic(const std::string& clip, float volumePercentage) {
    if (AudioController* c = Ready())
        c->Start(clip, AudioType::Music, S().musicVolume * volumePercentage, 1.0f, nullptr);
}

void AudioController::PlayRandomMusic() {
    AudioController* c = Ready();
    const std::vector<std::string>& clips = S().musicAudioClips;
    if (!c || clips.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    // Keeps the index valid whether or not the upper bound can be drawn: with 3 clips, an index of
    // 3 would become 2.
    PlayMusic(clips[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(clips.size()) - 1))]);
}

std::shared_ptr<AudioCase> AudioController::PlaySmartSound(const std::string& clip, float volumePercentage,
                                                           float pitch) {
    std::shared_ptr<AudioCase> audioCase;
    if (AudioController* c = Ready())
        c->Start(clip, AudioType::Sound, S().soundsVolume * volumePercentage, pitch, &audioCase);
    return audioCase;
}

std::shared_ptr<AudioCase> AudioController::PlaySmartMusic(const std::string& clip, float volumePercentage,
                                                           float pitch) {
    std::shared_ptr<AudioCase> audioCase;
    if (AudioController* c = Ready())
        c->Start(clip, AudioType::Music, S().musicVolume * volumePercentage, pitch, &audioCase);
    return audioCase;
}

// Makes a new source on each call and leaves it out of audioSources_, so GetAudioSource cannot
// give it to another sound while the caller has it silent. The controller shares ownership of the
// case until it is released.
std::shared_ptr<AudioCaseCustom> AudioController::GetCustomSource(bool autoRelease, AudioType audioType) {
    AudioController* c = Ready();
    if (!c) return nullptr;
    engine::AudioSource* source = c->CreateSource();
    if (!source) return nullptr;
    SetSourceDefaultSettings(source, audioType);
    auto audioCase = std::make_shared<AudioCaseCustom>(source, audioType, autoRelease);
    c->activeCustomSourcesCases_.push_back(audioCase);
    return audioCase;
}

void AudioController::FinishCustomRelease(const AudioCaseCustom* audioCase) {
    auto& cases = activeCustomSourcesCases_;
    auto it = std::find_if(cases.begin(), cases.end(), [audioCase](const auto& c) { return c.get() == audioCase; });
    if (it == cases.end()) return;  // released meanwhile by another call
    // The list may hold the last reference; this copy keeps the case alive until the function
    // returns.
    std::shared_ptr<AudioCaseCustom> keep = *it;
    engine::AudioSource* source = keep->Source();
    StopAndClear(source);
    cases.erase(it);
    if (source) customSources_.emplace_back(source);
}

// The pointer serves only to find the entry: a case that is not listed, such as one released
// before, is ignored. The case stays listed during a fade, so an immediate release can still
// overtake it, and the fade's completion then finds nothing to do.
void AudioController::ReleaseCustomSource(const AudioCaseCustom* audioCase, float fadeTime) {
    AudioController* c = S().audioController;
    if (!c || !audioCase) return;
    auto& cases = c->activeCustomSourcesCases_;
    auto it = std::find_if(cases.begin(), cases.end(), [audioCase](const auto& x) { return x.get() == audioCase; });
    if (it == cases.end()) return;
    // A source already gone cannot fade (its tween would be dropped without finishing).
    if (fadeTime == 0.0f || !(*it)->Source()) {
        c->FinishCustomRelease(audioCase);
        return;
    }
    // Held weakly: if the case was released some other way during the fade, its address may
    // already belong to a new case that must not be touched.
    std::weak_ptr<AudioCaseCustom> weak = *it;
    TweenExtensions::DOVolume((*it)->Source(), 0.0f, fadeTime)->OnComplete([weak] {
        std::shared_ptr<AudioCaseCustom> live = weak.lock();
        if (AudioController* now = S().audioController; live && now) now->FinishCustomRelease(live.get());
    });
}

void AudioController::StopStream(const AudioCase* audioCase, float fadeTime) {
    if (!audioCase) return;
    // This test has to come first: a custom case also has the type Sound or Music, but its source
    // is in neither active list, so StopActive would ignore it.
    if (const auto* custom = dynamic_cast<const AudioCaseCustom*>(audioCase)) {
        ReleaseCustomSource(custom, fadeTime);
    } else if (audioCase->type == AudioType::Sound) {
        StopSound(audioCase->Source(), fadeTime);
    } else if (audioCase->type == AudioType::Music) {
        StopMusic(audioCase->Source(), fadeTime);
    }
}

// Acts only on sources in the chosen list, so a late call for a source already taken off does
// nothing. During a fade the source is still playing, which keeps GetAudioSource from handing it
// out.
void AudioController::StopActive(bool music, engine::AudioSource* source, float fadeTime) {
    SourceList& list = music ? activeMusic_ : activeSounds_;
    if (!source || !Contains(list, source)) return;
    if (fadeTime == 0.0f) {
        StopAndClear(source);
        Remove(list, source);
        return;
    }
    // The completion finds the list again: the controller may have been replaced meanwhile.
    engine::Ref<engine::AudioSource> target(source);
    TweenExtensions::DOVolume(source, 0.0f, fadeTime)->OnComplete([target, music] {
        engine::AudioSource* s = target.Get();
        AudioController* c = S().audioController;
        if (!s || !c) return;
        Remove(music ? c->activeMusic_ : c->activeSounds_, s);
        s->Stop();
    });
}

void AudioController::StopSound(engine::AudioSource* source, float fadeTime) {
    if (AudioController* c = S().audioController) c->StopActive(false, source, fadeTime);
}

void AudioController::StopMusic(engine::AudioSource* source, float fadeTime) {
    if (AudioController* c = S().audioController) c->StopActive(true, source, fadeTime);
}

void AudioController::ReleaseMusic() {
    AudioController* c = S().audioController;
    if (!c) return;
    // An entry whose object is gone gives null, which StopAndClear skips; it is popped all the
    // same, so the loop ends.
    while (!c->activeMusic_.empty()) {
        StopAndClear(c->activeMusic_.back().Get());
        c->activeMusic_.pop_back();
    }
}

void AudioController::ReleaseSounds() {
    AudioController* c = S().audioController;
    if (!c) return;
    while (!c->activeSounds_.empty()) {
        StopAndClear(c->activeSounds_.back().Get());
        c->activeSounds_.pop_back();
    }
}

void AudioController::ReleaseCustomStreams() {
    AudioController* c = S().audioController;
    if (!c) return;
    auto& cases = c->activeCustomSourcesCases_;
    // Runs backwards so that erasing moves only entries already visited: with 3 cases the order is
    // 2, 1, 0, and erasing 1 shifts just the old 2. The test comes before the decrement takes
    // effect, so an empty list never enters the loop although the index is unsigned.
    for (size_t i = cases.size(); i-- > 0;) {
        if (!cases[i]->autoRelease) continue;
        engine::AudioSource* source = cases[i]->Source();
        StopAndClear(source);
        if (source) c->customSources_.emplace_back(source);
        cases.erase(cases.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Custom sources handed out without autoRelease play on; their holders have to release them.
void AudioController::ReleaseStreams() {
    ReleaseMusic();
    ReleaseSounds();
    ReleaseCustomStreams();
}

// The new value is stored before the event is raised, so a listener that calls GetMusicVolume
// already sees it. Without a controller the value is still kept, saved and announced.
void AudioController::SetMusicVolume(float volume) {
    S().musicVolume = volume;
    PrefsSettings::SetFloat(SettingsKey::MusicVolume, volume);
    if (AudioController* c = S().audioController) {
        for (const auto& r : c->activeMusic_)
            if (engine::AudioSource* s = r.Get()) s->SetVolume(volume);
    }
    OnMusicVolumeChanged(volume);
}

void AudioController::SetSoundsVolume(float volume) {
    S().soundsVolume = volume;
    PrefsSettings::SetFloat(SettingsKey::SoundsVolume, volume);
    if (AudioController* c = S().audioController) {
        for (const auto& r : c->activeSounds_)
            if (engine::AudioSource* s = r.Get()) s->SetVolume(volume);
        for (const auto& audioCase : c->activeCustomSourcesCases_)
            if (engine::AudioSource* s = audioCase->Source()) s->SetVolume(volume);
    }
    OnSoundsVolumeChanged(volume);
}

float AudioController::GetMusicVolume() { return S().musicVolume; }
float AudioController::GetSoundsVolume() { return S().soundsVolume; }

void AudioController::SetVibrationState(bool state) {
    S().vibrationState = state;
    PrefsSettings::SetBool(SettingsKey::Vibration, state);
    OnVibrationChanged(state);
}

bool AudioController::IsVibrationEnabled() { return S().vibrationState; }

// Asks the saved settings, not the values in memory, so the answer does not depend on Init having
// run. Only the sounds volume counts: 0.0001 is enabled, 0.00001 is not.
bool AudioController::IsAudioModuleEnabled() { return PrefsSettings::GetFloat(SettingsKey::SoundsVolume) >= 0.00005f; }

bool AudioController::IsVibrationModuleEnabled() { return PrefsSettings::GetBool(SettingsKey::Vibration); }

const std::vector<std::string>& AudioController::MusicAudioClips() { return S().musicAudioClips; }
const Sounds& AudioController::Sounds() { return S().sounds; }
const Music& AudioController::Music() { return S().music; }
const Vibrations& AudioController::Vibrations() { return S().vibrations; }

AudioController* AudioController::Instance() { return S().audioController; }

// Call it after Init, which publishes the pointer compared here. A controller that does not match
// is destroyed with the parameter when the call ends.
void AudioController::SetInstance(std::unique_ptr<AudioController> controller) {
    // A controller whose Init was refused is dropped; the running one stays.
    if (controller && controller.get() == S().audioController) S().owned = std::move(controller);
}

void AudioController::ResetState() {
    AudioStatics& s = S();
    // Goes first, so that the destructor finds the record intact and clears the published pointer;
    // the assignment below then restores the defaults.
    s.owned.reset();
    s = AudioStatics{};
    // The events are not part of the record, so each has to be cleared by itself, or listeners
    // from before the reset would still be called.
    OnMusicVolumeChanged.Clear();
    OnSoundsVolumeChanged.Clear();
    OnVibrationChanged.Clear();
}

namespace {
// The constant exists for its initialiser, which signs ResetState up during static initialisation
// without anyone calling in.
const bool kStateRegistered =
    engine::ProcessState::Register("AudioController", &AudioController::ResetState, engine::ProcessState::Services);
}  // namespace

// The reference is to the controller's own list, not a copy. Play and stop calls change these
// lists, so a caller that stops sources while looping should copy first.
const SourceList& AudioController::AudioSources() {
    AudioController* c = S().audioController;
    return c ? c->audioSources_ : NoSources();
}
const SourceList& AudioController::ActiveSounds() {
    AudioController* c = S().audioController;
    return c ? c->activeSounds_ : NoSources();
}
const SourceList& AudioController::ActiveMusic() {
    AudioController* c = S().audioController;
    return c ? c->activeMusic_ : NoSources();
}
const SourceList& AudioController::CustomSources() {
    AudioController* c = S().audioController;
    return c ? c->customSources_ : NoSources();
}
const std::vector<std::shared_ptr<AudioCaseCustom>>& AudioController::ActiveCustomSourcesCases() {
    static const std::vector<std::shared_ptr<AudioCaseCustom>> none;
    AudioController* c = S().audioController;
    return c ? c->activeCustomSourcesCases_ : none;
}

}  // namespace Brightwell
