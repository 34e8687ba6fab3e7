/*
 * Drives AudioSource components inside a World and checks what reaches the mixer. Play and
 * PlayOneShot mark the source as playing at once, world.Step carries the request to the mixer, the
 * device moves sound time, and the next Step brings the end of a voice back to the source. The
 * fixture pumps its device by hand to place these events exactly, while the last two tests begin
 * with the system's default device, which moves with the frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/ComponentRegistry.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::AudioSystem;

constexpr float kDt = 1.0f / 60.0f;
// At the 48000 frames a second of the null device this is 0.01 s, less than the 800 frames of one
// kDt step. A device that followed the frames would pass the end of the clip within a step.
constexpr int kBlipFrames = 480;

// Sources in a World whose sound time moves only when a test pumps it.
class AudioSourceTest : public ::testing::Test {
protected:
    // The system takes ownership of the device, so only a raw pointer is kept for pumping. The
    // clips go into the cache under their names, which is how SetClip and PlayOneShot find them
    // without a data file.
    void SetUp() override {
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1.0f);
        auto d = std::make_unique<engine::NullAudioDevice>(false);
        device = d.get();
        System().SetDevice(std::move(d));
        AudioClip::Add(std::make_shared<AudioClip>("blip", 1, std::vector<float>(kBlipFrames, 0.1f)));
        AudioClip::Add(std::make_shared<AudioClip>("hum", 1, std::vector<float>(4800, 0.1f)));
    }
    // The cache is shared by the whole process; clearing it keeps these made-up clips out of later
    // tests.
    void TearDown() override { AudioClip::ClearCache(); }

    AudioSystem& System() { return AudioSystem::For(world); }
    // One test looks for the object name "Speaker" in a log message, so the name matters.
    AudioSource* MakeSource(const char* clip) {
        auto* s = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
        s->SetClip(clip);
        return s;
    }
    float Left(int frame) const { return device->LastOutput()[static_cast<size_t>(2 * frame)]; }

    engine::World world;
    engine::NullAudioDevice* device = nullptr;
};

TEST_F(AudioSourceTest, AFinishedClipTurnsIsPlayingFalseInTheNextFrame) {
    AudioSource* s = MakeSource("blip");
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    world.Step(kDt);  // the voice reaches the mixer
    // 479 of the 480 frames: one is left, and the source must still count as playing after a Step.
    device->Pump(kBlipFrames - 1);
    world.Step(kDt);
    EXPECT_TRUE(s->IsPlaying());
    device->Pump(1);
    // The clip has run out, but the source learns of it only in the next Step, so the answer
    // cannot change in the middle of a frame.
    EXPECT_TRUE(s->IsPlaying());
    world.Step(kDt);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(System().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, FiveOverlappingOneShotsMixFiveVoices) {
    AudioSource* s = MakeSource("");
    s->SetVolume(0.8f);
    for (int i = 0; i < 5; ++i) s->PlayOneShot("blip", 0.5f);
    EXPECT_TRUE(s->IsPlaying());
    world.Step(kDt);
    device->Pump(10);
    EXPECT_EQ(System().Mixer().MixingVoiceCount(), 5);
    // Source volume and one-shot volume multiply: 5 * 0.1 * 0.8 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Left(5), 5 * 0.1f * 0.8f * 0.5f);

    // Ten frames were mixed above, so 480 more pass the end of all five voices.
    device->Pump(kBlipFrames);
    world.Step(kDt);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(System().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeMuteAndStopReachThePlayingSound) {
    AudioSource* s = MakeSource("hum");
    s->SetLoop(true);
    s->Play();
    world.Step(kDt);
    device->Pump(10);
    EXPECT_FLOAT_EQ(Left(5), 0.1f);

    s->SetVolume(0.5f);
    world.Step(kDt);
    // A volume change glides over kGainRampFrames, so the sample is read a few frames after the
    // ramp, where 0.1 * 0.5 is reached exactly.
    device->Pump(AudioMixer::kGainRampFrames + 10);
    EXPECT_FLOAT_EQ(Left(AudioMixer::kGainRampFrames + 5), 0.05f);

    s->SetMute(true);
    world.Step(kDt);
    device->Pump(AudioMixer::kGainRampFrames + 10);
    EXPECT_EQ(Left(AudioMixer::kGainRampFrames + 5), 0.0f);
    EXPECT_TRUE(s->IsPlaying());  // a looped clip plays on, silently

    s->PlayOneShot("blip");
    s->Stop();  // ends the one-shot too, even before it was heard
    EXPECT_FALSE(s->IsPlaying());
    // The first Step hands the stop to the mixer, the Pump lets the device side drop the voice,
    // and the second Step takes in its end. Both counts are zero only after all three.
    world.Step(kDt);
    device->Pump(1);
    world.Step(kDt);
    EXPECT_EQ(System().Mixer().MixingVoiceCount(), 0);
    EXPECT_EQ(System().Mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsAndOnlyTheLastRequestOfAFrameCounts) {
    AudioSource* s = MakeSource("blip");
    s->Play();
    s->Play();
    world.Step(kDt);
    EXPECT_EQ(System().VoiceCount(), 1u);
    // 470 frames played, 10 left.
    device->Pump(kBlipFrames - 10);
    s->Play();  // from the start again: 480 more frames, not 10
    world.Step(kDt);
    // The old voice would have ended after 10 of these 479 frames; the restarted one still has a
    // single frame to go.
    device->Pump(kBlipFrames - 1);
    world.Step(kDt);
    EXPECT_TRUE(s->IsPlaying());

    // Stop and Play in one frame: the later request wins and leaves one voice.
    s->Stop();
    s->Play();
    world.Step(kDt);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(System().VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, AClipThatCannotBeLoadedStopsTheSourceAtTheEndOfTheFrame) {
    engine::LogCapture log;
    AudioSource* s = MakeSource("no_such_sound");
    s->Play();
    // The source counts as playing until the Step tries the clip and fails.
    EXPECT_TRUE(s->IsPlaying());
    world.Step(kDt);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    world.Step(kDt);
    EXPECT_FALSE(s->IsPlaying());
    // Two attempts, one error: the second failure of the same clip is not logged as an error
    // again.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);

    // A disabled source refuses to play, as the usual engine does.
    s->SetEnabled(false);
    s->PlayOneShot("blip");
    // The refusal is immediate and needs no Step, unlike the missing clip above.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.ContainsSubstring("disabled audio source of 'Speaker'"));
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceEndsItsSound) {
    AudioSource* a = MakeSource("hum");
    AudioSource* b = MakeSource("hum");
    a->SetLoop(true);
    b->SetLoop(true);
    a->Play();
    b->Play();
    world.Step(kDt);
    device->Pump(1);
    EXPECT_EQ(System().Mixer().MixingVoiceCount(), 2);

    // One source is switched off and the other destroyed; both ways must end a looped sound that
    // would never end by itself.
    a->GetGameObject()->SetActive(false);
    world.Destroy(b->GetGameObject());
    // Destroy takes effect only at the end of a frame, so a second frame runs before the device is
    // pumped.
    world.StepFrames(2, kDt);
    device->Pump(1);
    world.Step(kDt);
    EXPECT_EQ(System().Mixer().MixingVoiceCount(), 0);
    EXPECT_EQ(System().VoiceCount(), 0u);
}

// Without a sound card the default device keeps sound time with the frames, so one-shots end
// in headless runs too.
TEST(AudioSourceHeadlessTest, AnAuthoredClipPlaysByNameAndEndsWithTheFrames) {
    engine::RegisterEngineComponents();
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    {
        // The inner block ends the world before the cache is cleared and the data root changes
        // back.
        engine::World world;
        auto* s = world.CreateGameObject("Button")->AddComponent<AudioSource>();
        s->SetClip("click");
        EXPECT_NEAR(s->ClipLength(), 0.04f, 1e-4f);
        s->Play();
        EXPECT_TRUE(world.StepUntil([&] { return !s->IsPlaying(); }, 10, kDt));
        // 0.04 s lasts 2.4 frames of 1/60 s, so the sound cannot be over before the third frame.
        EXPECT_GE(world.FrameCount(), 3);
        EXPECT_STREQ(AudioSystem::For(world).Device().Name(), "null");
    }
    AudioClip::ClearCache();
    // The root is global, so it is put back for the tests that follow.
    engine::AssetDatabase::SetRoot("data");
}

}  // namespace

namespace {

TEST(AudioSystemSoundTest, MusicBegunWhileNothingListenedIsHeardOnceASoundCardComes) {
    engine::RegisterEngineComponents();
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    engine::AudioListener::SetPause(false);
    engine::AudioListener::SetVolume(1.0f);
    engine::World world;
    // The system starts with a device that only keeps time: the loop plays without sound.
    AudioSystem& system = AudioSystem::For(world);
    auto* music = world.CreateGameObject("Music")->AddComponent<AudioSource>();
    music->SetClip("music_loop");
    music->SetLoop(true);
    music->Play();
    world.Step(kDt);
    EXPECT_TRUE(music->IsPlaying());

    auto card = std::make_unique<engine::NullAudioDevice>(false);
    engine::NullAudioDevice* heard = card.get();
    // The device is exchanged while the loop plays; the voice must carry over without another
    // Play.
    system.SetDevice(std::move(card));
    world.Step(kDt);
    heard->Pump(4800);
    double energy = 0;
    // Squares keep positive and negative samples from cancelling, so the sum is above zero as soon
    // as one sample is not silent.
    for (float s : heard->LastOutput()) energy += static_cast<double>(s) * s;
    EXPECT_GT(energy, 0.0);
    EXPECT_TRUE(music->IsPlaying());
    AudioClip::ClearCache();
    engine::AssetDatabase::SetRoot("data");
}

}  // namespace
