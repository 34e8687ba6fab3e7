/*
 * Stores the kit's on/off sound switches in the preferences and plays its sound sources by kind.
 * AudioManager publishes itself in Awake and builds its kind-to-source map in Start; OpenAudio
 * looks sources up in that map, so a request made before Start finds none. MonoAudio reaches the
 * manager through the shared instance.
 */
#include "bridge/audio/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"

namespace KPTOOL {

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("KPTOOL.AudioManager", &AudioManager::ResetForTests, engine::ProcessState::Services);
}  // namespace

bool AudioSave::GetAudio(AudioType type) { return engine::Prefs::GetInt(engine::EnumToString(type), 0) == 0; }

void AudioSave::SetAudio(AudioType type) {
    // The stored number is an off flag: a missing key reads as 0, which means on, so the first
    // toggle writes 1. The write must come before the music rule, which reads the preference back.
    engine::Prefs::SetInt(engine::EnumToString(type), GetAudio(type) ? 1 : 0);
    ApplyMusicRule();
}

void AudioSave::ApplyMusicRule() { engine::AudioListener::SetPause(!GetAudio(AudioType::BGM)); }

engine::AudioSource* AudioItem::audioSource() {
    if (!_audio) _audio = GetComponent<engine::AudioSource>();
    return _audio.Get();
}

void AudioManager::Awake() {
    instance = this;
    if (engine::World* world = GetWorld()) world->DontDestroyOnLoad(GetGameObject());
}

void AudioManager::OnDestroy() {
    // A newer manager may have taken the slot in its Awake; it must stay reachable when an older
    // one goes.
    if (instance.Get() == this) instance = nullptr;
}

void AudioManager::Start() {
    for (const engine::Ref<AudioItem>& item : m_audioSource) {
        AudioItem* i = item.Get();
        if (!i) continue;
        if (!audioSource.emplace(i->M_audioType, i->audioSource()).second)
            engine::Log::ErrorF("AudioManager: {} is listed twice; the first is kept",
                                engine::EnumToString(i->M_audioType));
    }
    AudioSave::ApplyMusicRule();
}

void AudioManager::OpenAudio(AudioType keyName) {
    auto it = audioSource.find(keyName);
    // An unlisted kind and a listed item without a source both end up null here.
    engine::AudioSource* source = it == audioSource.end() ? nullptr : it->second.Get();
    if (!source) {
        engine::Log::Error("列表没有" + engine::EnumToString(keyName) + "音效");
        return;
    }
    source->Stop();
    source->Play();
}

void MonoAudio::Start() {
    if (AudioManager* manager = AudioManager::Instance()) manager->OpenAudio(m_audioType);
}

}  // namespace KPTOOL
