#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumNames.h"

namespace KPTOOL {

// The kit's own sound kinds, apart from the game's audio.
enum class AudioType : std::int32_t {
    BGM = 0,
    CLICK_BTN = 1,
    SOTRE_BUY = 2,
    STORE_SWITCH = 3,
    GAME_RANDOM = 4,
    GAME_MOVE = 5,
    GAME_HIT = 6,
    GAME_SKINS = 7,
    GAME_PHOTO = 8,
    GAME_WIN = 9,
    GAME_LOSE = 10,
    MONEY_COLLECT = 11,
    PROGRESS_UP = 12,
    GAME_SWITCH = 13,
    GAME_SCORE = 14,
    LEVEL_WIN = 15,
    LEVEL_LOSE = 16,
    GAME_DANCE = 17,
};

// The on/off switch of each kind, stored under the kind's name (0 or nothing: on). The
// background-music switch pauses all audio while it is off.
class AudioSave {
public:
    static bool GetAudio(AudioType type);
    // Toggles the kind, then applies the music rule.
    static void SetAudio(AudioType type);
    // The audio listener is paused exactly while BGM is off.
    static void ApplyMusicRule();
};

// One sound source of the kit's player, by kind.
class AudioItem final : public engine::Component {
public:
    AudioType M_audioType = AudioType::BGM;
    engine::AudioSource* audioSource();

    template <class V>
    void Fields(V& v) {
        v("M_audioType", M_audioType);
    }

private:
    engine::Ref<engine::AudioSource> _audio;
};

// The kit's sound player: plays its registered sources by kind. Only where an authored
// template places it; the game's own screens do not use it.
class AudioManager final : public engine::Component {
public:
    static AudioManager* Instance() { return instance.Get(); }

    std::vector<engine::Ref<AudioItem>> m_audioSource;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenAudio(AudioType keyName);
    void SetAudioMute() { AudioSave::ApplyMusicRule(); }

    static void ResetForTests() { instance = nullptr; }

    template <class V>
    void Fields(V& v) {
        v("m_audioSource", m_audioSource);
    }

private:
    static inline engine::Ref<AudioManager> instance;
    std::map<AudioType, engine::Ref<engine::AudioSource>> audioSource;
};

// Plays one kind when its object starts.
class MonoAudio final : public engine::Component {
public:
    AudioType m_audioType = AudioType::CLICK_BTN;
    void Start() override;

    template <class V>
    void Fields(V& v) {
        v("m_audioType", m_audioType);
    }
};

}  // namespace KPTOOL

#define KP_AUDIO_(m) \
    { KPTOOL::AudioType::m, #m }
ENGINE_ENUM_NAMES(KPTOOL::AudioType, KP_AUDIO_(BGM), KP_AUDIO_(CLICK_BTN), KP_AUDIO_(SOTRE_BUY),
                  KP_AUDIO_(STORE_SWITCH), KP_AUDIO_(GAME_RANDOM), KP_AUDIO_(GAME_MOVE), KP_AUDIO_(GAME_HIT),
                  KP_AUDIO_(GAME_SKINS), KP_AUDIO_(GAME_PHOTO), KP_AUDIO_(GAME_WIN), KP_AUDIO_(GAME_LOSE),
                  KP_AUDIO_(MONEY_COLLECT), KP_AUDIO_(PROGRESS_UP), KP_AUDIO_(GAME_SWITCH), KP_AUDIO_(GAME_SCORE),
                  KP_AUDIO_(LEVEL_WIN), KP_AUDIO_(LEVEL_LOSE), KP_AUDIO_(GAME_DANCE))
#undef KP_AUDIO_
