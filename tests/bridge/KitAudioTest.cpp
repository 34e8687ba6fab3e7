/*
 * Checks how the stored sound switches, the AudioManager and the global AudioListener act
 * together. Each test builds a small scene with one registered click sound, then flips switches
 * through AudioSave or plays kinds through the manager, and looks at the listener, Prefs, the
 * source or the log.
 */
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "bridge/audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

using bridge_test::kDt;
using bridge_test::PrefsBridgeTest;
using KPTOOL::AudioManager;
using KPTOOL::AudioSave;
using KPTOOL::AudioType;

namespace {

class KitAudioTest : public PrefsBridgeTest {
protected:
    AudioManager* Manager() {
        engine::GameObject* g = world.CreateGameObject("KpAudio");
        auto* manager = g->AddComponent<AudioManager>();
        engine::GameObject* click = world.CreateGameObject("Click", g->GetTransform());
        click->AddComponent<engine::AudioSource>()->SetClip("click");
        auto* item = click->AddComponent<KPTOOL::AudioItem>();
        item->M_audioType = AudioType::CLICK_BTN;
        manager->m_audioSource.emplace_back(item);
        // The item joins the list before this step, so the manager's first frame already finds it.
        world.Step(kDt);
        return manager;
    }
};

TEST_F(KitAudioTest, WithNothingStoredEveryKindIsOnAndTheListenerPlays) {
    // Paused beforehand, so the check below proves that starting the manager lets the listener
    // play.
    engine::AudioListener::SetPause(true);
    Manager();
    for (AudioType t : {AudioType::BGM, AudioType::CLICK_BTN, AudioType::GAME_DANCE})
        EXPECT_TRUE(AudioSave::GetAudio(t));
    EXPECT_FALSE(engine::AudioListener::Pause());
}

TEST_F(KitAudioTest, TheMusicSwitchPausesAllAudioAndTheOthersOnlyThemselves) {
    Manager();
    // SetAudio takes no value and flips the switch. The stored number is inverted: 1 means off, 0
    // means on.
    AudioSave::SetAudio(AudioType::BGM);
    EXPECT_TRUE(engine::AudioListener::Pause());
    EXPECT_EQ(engine::Prefs::GetInt("BGM", -1), 1);
    AudioSave::SetAudio(AudioType::BGM);
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_EQ(engine::Prefs::GetInt("BGM", -1), 0);

    AudioSave::SetAudio(AudioType::CLICK_BTN);
    EXPECT_FALSE(AudioSave::GetAudio(AudioType::CLICK_BTN));
    EXPECT_TRUE(AudioSave::GetAudio(AudioType::BGM));
    EXPECT_FALSE(engine::AudioListener::Pause());
}

TEST_F(KitAudioTest, RegisteredKindsPlayAndOthersAreLogged) {
    AudioManager* manager = Manager();
    ASSERT_EQ(AudioManager::Instance(), manager);
    manager->OpenAudio(AudioType::CLICK_BTN);
    EXPECT_TRUE(world.Find("Click")->GetComponent<engine::AudioSource>()->IsPlaying());
    // Capture starts after the click, so the message can come only from the unregistered kind.
    engine::LogCapture log;
    manager->OpenAudio(AudioType::GAME_WIN);
    EXPECT_TRUE(log.Contains("列表没有GAME_WIN音效"));
}

}  // namespace
