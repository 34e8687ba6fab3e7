/*
 * Drives the static AudioController interface inside an engine world stepped by hand, and checks
 * the result on the AudioSource components, the lists of active sounds, the stored preferences and
 * the captured log. The fixture prepares storage, tweens and clips but leaves the controller
 * unstarted, so a test can write preferences first and then call StartAudio to begin from them.
 * Time passes only when a test steps the world, so fades and clip ends fall on predictable frames.
 * The controller, tweens and preferences keep static state, which the fixture resets before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/audio/AudioController.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/tween/Tween.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using engine::AudioClip;
using engine::AudioSource;
using Key = PrefsSettings::Key;

namespace {

// A 0.5 s fade ends on the fourth step, a 0.25 s fade on the second.
constexpr float kDt = 0.125f;  // exact in binary, so fades end on a known frame

// The sample count is seconds times the sample rate, so "short" lasts 0.2 s of simulated time. The
// tests look at a clip's name and length, not at its constant samples.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
    return std::make_shared<AudioClip>(name, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

// The controller on an initialiser-like object, with its stored settings in a folder of the
// test's own and two clips: "short" (0.2 s) and "long" (10 s).
class AudioControllerTest : public ::testing::Test {
protected:
    // Does not start the controller: StartAudio is left to the test, since volumes stored after it
    // has run are not what the controller begins with.
    AudioControllerTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(HF_TEST_OUTPUT) / "audio" / (std::string(info->test_suite_name()) + "." + info->name());
        // Preferences left by an earlier run of the same test would otherwise be read back as this
        // run's settings.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ResetStatics();
        // Storage must point at the emptied folder before StartPrefs, which brings the settings up
        // from it.
        engine::Prefs::ResetForTests(dir);
        StartPrefs();
        // The listener's pause flag is static, so it is cleared whatever ran before in this
        // process.
        engine::AudioListener::SetPause(false);
        // Lives in the test's own world, so the same Step calls move the tweens and the audio
        // sources.
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(50, 5, 5, false);
        host = world.CreateGameObject("Initialiser");
        AudioClip::Add(Tone("short", 0.2f));
        AudioClip::Add(Tone("long", 10.0f));
        // Names the one clip that RandomMusicPlaysAMusicClipLooped expects in the music list;
        // "short" and "long" stay out of it.
        settings.music.defaultMusic = "theme";
        AudioClip::Add(Tone("theme", 10.0f));
    }
    // The body runs before the members are destroyed, so the static controller is dropped while
    // the settings and host it was given still exist.
    ~AudioControllerTest() override {
        ResetStatics();
        engine::Prefs::ResetForTests({});
        AudioClip::ClearCache();
    }

    static void ResetStatics() {
        AudioController::ResetState();
        Tween::ResetState();
        PrefsSettings::ResetState();
    }
    void StartPrefs() {
        // The new object is constructed before the old one is destroyed by the assignment; Init
        // runs only after both.
        prefs = std::make_unique<PrefsSettings>();
        prefs->Init();
    }
    // What the audio module does at start-up.
    void StartAudio() {
        auto controller = std::make_unique<AudioController>();
        // The controller gets pointers to objects the fixture keeps owning; only the controller
        // itself is handed over, in SetInstance, once it is initialised.
        controller->Init(&settings, host);
        AudioController::SetInstance(std::move(controller));
    }
    // The process ends with its preferences written; the next one starts from them.
    void Restart() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine::Prefs::Save());
        AudioController::ResetState();
        PrefsSettings::ResetState();
        // Reopens the same folder after the statics are gone, so a value seen afterwards must have
        // come through the saved preferences and not from memory.
        engine::Prefs::ResetForTests(dir);
        StartPrefs();
        StartAudio();
    }
    // An index past the end throws from at() and fails the test instead of reading beyond the
    // list.
    AudioSource* Shared(size_t i) const { return AudioController::AudioSources().at(i).Get(); }
    // The default limit is 200 frames of 0.125 s, or 25 simulated seconds, longer than the longest
    // clip.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
        return world.StepUntil(done, maxFrames, kDt);
    }

    // Declared first, so it exists before the constructor body starts the other systems and
    // outlives the world.
    engine::LogCapture log;
    fs::path dir;
    std::unique_ptr<PrefsSettings> prefs;
    // Handed to the controller by address, so it must stay alive as long as the controller does.
    AudioSettings settings;
    engine::World world;
    // Owned by the world; a test that destroys it must also clear this pointer.
    engine::GameObject* host = nullptr;
};

// The pool starts with four sources, grows when all are busy, and prefers the first idle source
// over growing again.
TEST_F(AudioControllerTest, FiveOverlappingSoundsLeaveFiveSourcesAndASixthReusesTheFirstOnceItEnded) {
    StartAudio();
    ASSERT_EQ(AudioController::AudioSources().size(), 4u);
    EXPECT_EQ(host->GetComponents<AudioSource>().size(), 4u);

    AudioController::PlaySound("short");
    // "short" holds source 0, three of these take sources 1 to 3, and the fourth finds none free,
    // so a fifth source is added.
    for (int i = 0; i < 4; ++i) AudioController::PlaySound("long");
    ASSERT_EQ(AudioController::AudioSources().size(), 5u);
    AudioSource* first = Shared(0);
    EXPECT_EQ(first->Clip(), "short");
    EXPECT_EQ(Shared(4)->Clip(), "long");

    // The 0.2 s clip is over within the second frame, at 0.25 s, while the 10 s clips are still
    // far from their end.
    ASSERT_TRUE(StepUntil([&] { return !first->IsPlaying(); }));
    for (size_t i = 1; i < 5; ++i) EXPECT_TRUE(Shared(i)->IsPlaying()) << i;

    // The pitch of 1.5 tells this play from the first one, which used the same clip on the same
    // source.
    AudioController::PlaySound("short", 1.0f, 1.5f);
    EXPECT_EQ(AudioController::AudioSources().size(), 5u);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->Pitch(), 1.5f);
    EXPECT_EQ(AudioController::ActiveSounds().size(), 5u) << "a reused source is listed once";
    EXPECT_EQ(host->GetComponents<AudioSource>().size(), 5u);
}

// A source's volume is the stored volume of its kind times the call's factor, for example 0.5 *
// 0.8 = 0.4. The two stored volumes differ in each row, so using the wrong one shows: the music
// row would give 0.1 * 0.5 = 0.05 instead of 0.3.
TEST_F(AudioControllerTest, PlayingUsesTheStoredVolumeTimesTheFactor) {
    struct Row {
        const char* name;
        float soundsVolume, musicVolume;
        bool music;
        float factor, pitch;
        float volume, wantPitch;
        bool loop;
    };
    const Row rows[] = {
        {"sound at half volume, factor 0.8", 0.5f, 1.0f, false, 0.8f, 1.0f, 0.4f, 1.0f, false},
        {"sound keeps its pitch", 1.0f, 0.3f, false, 0.25f, 2.0f, 0.25f, 2.0f, false},
        {"music follows the music volume", 0.1f, 0.6f, true, 0.5f, 1.0f, 0.3f, 1.0f, true},
        {"a sound at volume 0 is silent", 0.0f, 1.0f, false, 1.0f, 1.0f, 0.0f, 1.0f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without the reset, StartAudio would meet an existing controller and be refused, and the
        // row would run with the previous row's volumes. The preferences are written in between so
        // that the new controller starts from them.
        AudioController::ResetState();
        PrefsSettings::SetFloat(Key::SoundsVolume, r.soundsVolume);
        PrefsSettings::SetFloat(Key::MusicVolume, r.musicVolume);
        StartAudio();
        // PlayMusic is given no pitch here, so the music row expects the normal pitch of 1.
        if (r.music) AudioController::PlayMusic("long", r.factor);
        else AudioController::PlaySound("long", r.factor, r.pitch);
        // Indexes the new controller's own list, so sources created for earlier rows do not
        // matter.
        AudioSource* s = Shared(0);
        EXPECT_FLOAT_EQ(s->Volume(), r.volume);
        EXPECT_EQ(s->Pitch(), r.wantPitch);
        EXPECT_EQ(s->Loop(), r.loop);
        EXPECT_EQ((r.music ? AudioController::ActiveMusic() : AudioController::ActiveSounds()).size(), 1u);
        AudioController::ReleaseStreams();
    }
}

// One source serves a sound, then music, then a sound again; each play has to set pitch, volume
// and looping anew, or the earlier values would leak through.
TEST_F(AudioControllerTest, AReusedSourceForgetsWhatItPlayedBefore) {
    StartAudio();
    std::shared_ptr<AudioCase> sound = AudioController::PlaySmartSound("long", 0.5f, 2.0f);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Source(), Shared(0));
    // Without a fade time the stop takes effect at once, which frees source 0 for the music below.
    AudioController::StopStream(sound);
    EXPECT_TRUE(AudioController::ActiveSounds().empty());

    AudioController::PlayMusic("theme");
    EXPECT_EQ(Shared(0)->Pitch(), 1.0f);
    EXPECT_TRUE(Shared(0)->Loop());
    EXPECT_EQ(Shared(0)->Volume(), 1.0f);
    AudioController::StopMusic(Shared(0));

    AudioController::PlaySound("short");
    EXPECT_FALSE(Shared(0)->Loop()) << "a former music source must not loop a sound";
}

// Follows each setting both ways: from storage into the controller at start, then from the setters
// to playing sources, listeners and storage, and finally through a restart.
TEST_F(AudioControllerTest, VolumesAndVibrationComeFromTheStoredSettingsAndGoBackThere) {
    PrefsSettings::SetFloat(Key::SoundsVolume, 0.3f);
    PrefsSettings::SetFloat(Key::MusicVolume, 0.7f);
    PrefsSettings::SetBool(Key::Vibration, false);
    StartAudio();
    EXPECT_FLOAT_EQ(AudioController::GetSoundsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioController::GetMusicVolume(), 0.7f);
    EXPECT_FALSE(AudioController::IsVibrationEnabled());

    AudioController::PlaySound("long");
    AudioController::PlayMusic("theme");
    // A dedicated source of type Sound, to show that the sounds volume reaches these as well as
    // the shared ones.
    std::shared_ptr<AudioCaseCustom> custom = AudioController::GetCustomSource(false, AudioType::Sound);
    ASSERT_NE(custom, nullptr);
    custom->Play("long");
    AudioSource* sound = AudioController::ActiveSounds().at(0).Get();
    AudioSource* music = AudioController::ActiveMusic().at(0).Get();

    std::vector<float> soundsEvents, musicEvents;
    std::vector<bool> vibrationEvents;
    AudioController::OnSoundsVolumeChanged += [&](float v) { soundsEvents.push_back(v); };
    AudioController::OnMusicVolumeChanged += [&](float v) { musicEvents.push_back(v); };
    AudioController::OnVibrationChanged += [&](bool on) { vibrationEvents.push_back(on); };

    AudioController::SetSoundsVolume(0.5f);
    // The change reaches sources that are already playing, not just the next sound.
    EXPECT_FLOAT_EQ(sound->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(custom->Source()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.7f) << "music has its own volume";
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("settings_SoundsVolume"), 0.5f);

    AudioController::SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(sound->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("settings_MusicVolume"), 0.2f);

    AudioController::SetVibrationState(true);
    EXPECT_TRUE(AudioController::IsVibrationEnabled());
    // The switch is stored as text, not as a number.
    EXPECT_EQ(engine::Prefs::GetString("settings_Vibration"), "True");

    // Whole lists are compared, so a repeated event fails as surely as a missing one.
    EXPECT_EQ(soundsEvents, std::vector<float>{0.5f});
    EXPECT_EQ(musicEvents, std::vector<float>{0.2f});
    EXPECT_EQ(vibrationEvents, std::vector<bool>{true});

    Restart();
    EXPECT_FLOAT_EQ(AudioController::GetSoundsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioController::GetMusicVolume(), 0.2f);
    EXPECT_TRUE(AudioController::IsVibrationEnabled());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// The module switches ask the stored settings on each call, while IsVibrationEnabled answers from
// the state the controller took at start.
TEST_F(AudioControllerTest, TheModuleSwitchesReadTheStoredSettingsAfresh) {
    StartAudio();
    const struct {
        float stored;
        // The rows bracket the threshold: 0.00004 still counts as off and 0.0001 already as on.
        bool enabled;
    } rows[] = {{0.0f, false}, {0.00004f, false}, {0.0001f, true}, {1.0f, true}};
    for (const auto& r : rows) {
        // Written behind the controller's back: the switch must not answer from its own copy.
        PrefsSettings::SetFloat(Key::SoundsVolume, r.stored);
        EXPECT_EQ(AudioController::IsAudioModuleEnabled(), r.enabled) << r.stored;
    }
    PrefsSettings::SetBool(Key::Vibration, false);
    EXPECT_FALSE(AudioController::IsVibrationModuleEnabled());
    EXPECT_TRUE(AudioController::IsVibrationEnabled()) << "the run's state stays until set";
}

// A dedicated source sits in the active cases while in use and moves to CustomSources when its
// release completes: at once for a time of 0, otherwise at the end of the fade.
TEST_F(AudioControllerTest, ReleasingADedicatedSourceFadesOverTheTimeGivenOrStopsAtOnce) {
    StartAudio();
    std::shared_ptr<AudioCaseCustom> faded = AudioController::GetCustomSource(true, AudioType::Sound);
    std::shared_ptr<AudioCaseCustom> cut = AudioController::GetCustomSource(true, AudioType::Music);
    ASSERT_TRUE(faded && cut);
    EXPECT_TRUE(cut->Source()->Loop());
    faded->Play("long");
    cut->Play("long");
    // Four shared sources plus the two dedicated ones; these are extra components on the same
    // object.
    EXPECT_EQ(host->GetComponents<AudioSource>().size(), 6u);
    EXPECT_EQ(AudioController::ActiveCustomSourcesCases().size(), 2u);

    cut->ReleaseCustomSource(0.0f);
    EXPECT_FALSE(cut->Source()->IsPlaying());
    EXPECT_EQ(cut->Source()->Clip(), "");
    ASSERT_EQ(AudioController::CustomSources().size(), 1u);
    EXPECT_EQ(AudioController::CustomSources()[0].Get(), cut->Source());
    cut->ReleaseCustomSource(0.0f);  // no longer in use: nothing
    EXPECT_EQ(AudioController::CustomSources().size(), 1u);

    AudioController::ReleaseCustomSource(faded, 0.5f);
    world.StepFrames(2, kDt);  // 0.25 s of 0.5
    AudioSource* s = faded->Source();
    // The fade is linear from 1 over four steps: 0.5 after two, 0.25 after three, and on the
    // fourth the source stops and loses its clip.
    EXPECT_NEAR(s->Volume(), 0.5f, 0.01f);
    EXPECT_TRUE(s->IsPlaying());
    // A fading source still counts as active until the fade ends.
    EXPECT_EQ(AudioController::ActiveCustomSourcesCases().size(), 1u);
    world.Step(kDt);
    EXPECT_NEAR(s->Volume(), 0.25f, 0.01f);
    EXPECT_TRUE(s->IsPlaying());
    world.Step(kDt);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Clip(), "");
    EXPECT_TRUE(AudioController::ActiveCustomSourcesCases().empty());
    EXPECT_EQ(AudioController::CustomSources().size(), 2u);

    // Released sources are kept, never handed out again.
    std::shared_ptr<AudioCaseCustom> next = AudioController::GetCustomSource(false, AudioType::Sound);
    EXPECT_NE(next->Source(), s);
    EXPECT_NE(next->Source(), cut->Source());
}

// The first argument of GetCustomSource decides who survives: true lets ReleaseStreams release the
// source, false keeps it playing until its holder releases it.
TEST_F(AudioControllerTest, ReleaseStreamsKeepsDedicatedSourcesWithoutAutoRelease) {
    StartAudio();
    AudioController::PlaySound("long");
    AudioController::PlayMusic("theme");
    auto kept = AudioController::GetCustomSource(false, AudioType::Sound);
    auto released = AudioController::GetCustomSource(true, AudioType::Sound);
    kept->Play("long");
    released->Play("long");

    AudioController::ReleaseStreams();
    EXPECT_TRUE(AudioController::ActiveSounds().empty());
    EXPECT_TRUE(AudioController::ActiveMusic().empty());
    // Sources 0 and 1 are the ones the sound and the music took.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Shared(i)->IsPlaying());
        EXPECT_EQ(Shared(i)->Clip(), "");
    }
    EXPECT_TRUE(kept->Source()->IsPlaying());
    EXPECT_FALSE(released->Source()->IsPlaying());
    ASSERT_EQ(AudioController::ActiveCustomSourcesCases().size(), 1u);
    // The very same case object stays listed, so the holder's pointer remains valid for a later
    // release.
    EXPECT_EQ(AudioController::ActiveCustomSourcesCases()[0], kept);
}

TEST_F(AudioControllerTest, StoppingAFadingSoundRemovesItOnlyAtTheEnd) {
    StartAudio();
    std::shared_ptr<AudioCase> sound = AudioController::PlaySmartSound("long");
    AudioController::StopStream(sound, 0.25f);
    // Half of the 0.25 s fade: the sound must still be heard and listed, or a new sound could take
    // its source in the middle of the fade.
    world.Step(kDt);
    EXPECT_TRUE(sound->Source()->IsPlaying());
    EXPECT_EQ(AudioController::ActiveSounds().size(), 1u);
    world.Step(kDt);
    EXPECT_FALSE(sound->Source()->IsPlaying());
    EXPECT_TRUE(AudioController::ActiveSounds().empty());

    // Not an active sound (any more): nothing to stop.
    AudioController::StopSound(sound->Source(), 0.0f);
    // Source 1 never played, so this covers a source that was never active, beside the one that
    // has already been removed.
    AudioController::StopMusic(Shared(1), 0.0f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AudioControllerTest, AnEndedClipCallsBackOnceAndAStoppedOneNever) {
    StartAudio();
    int ended = 0, stoppedEnded = 0;
    std::shared_ptr<AudioCase> heard = AudioController::PlaySmartSound("short");  // 0.2 s
    heard->OnComplete([&] { ++ended; });
    std::shared_ptr<AudioCase> stopped = AudioController::PlaySmartSound("short");
    stopped->OnComplete([&] { ++stoppedEnded; });
    stopped->Stop();

    world.Step(kDt);
    EXPECT_EQ(ended, 0);
    // Playback passes 0.2 s in the second step overall; the further steps, up to 0.625 s, would
    // expose a second call.
    world.StepFrames(4, kDt);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stoppedEnded, 0);
}

// The music list holds a single clip, which makes the random choice certain.
TEST_F(AudioControllerTest, RandomMusicPlaysAMusicClipLooped) {
    PrefsSettings::SetFloat(Key::MusicVolume, 0.4f);
    StartAudio();
    EXPECT_EQ(AudioController::MusicAudioClips(), std::vector<std::string>{"theme"});
    AudioController::PlayRandomMusic();
    ASSERT_EQ(AudioController::ActiveMusic().size(), 1u);
    AudioSource* s = AudioController::ActiveMusic()[0].Get();
    EXPECT_EQ(s->Clip(), "theme");
    EXPECT_TRUE(s->Loop());
    EXPECT_FLOAT_EQ(s->Volume(), 0.4f);
}

TEST_F(AudioControllerTest, AMissingClipIsReportedAndLeavesTheSourceFree) {
    StartAudio();
    AudioController::PlaySound("");
    EXPECT_TRUE(log.Contains("[AudioController]: Audio clip is null"));
    EXPECT_FALSE(Shared(0)->IsPlaying());
    AudioController::PlaySound("long");
    EXPECT_TRUE(Shared(0)->IsPlaying()) << "the silent source is the first free one";
    // Had the failed call kept its source occupied, the count alone would not show it, so the
    // check above looks at source 0 itself.
    EXPECT_EQ(AudioController::AudioSources().size(), 4u);

    auto custom = AudioController::GetCustomSource(false, AudioType::Sound);
    // No clip was given to this case before, so there is nothing to fall back on.
    custom->Play();
    EXPECT_TRUE(log.Contains("Audio clip is null"));
    EXPECT_FALSE(custom->Source()->IsPlaying());
}

// Both refusals happen without an exception: the first controller stays in place, and without
// settings there is no instance at all.
TEST_F(AudioControllerTest, ASecondControllerOrMissingSettingsChangeNothing) {
    StartAudio();
    AudioController* first = AudioController::Instance();
    // A separate object, so any source the refused controller created would be found here.
    engine::GameObject* other = world.CreateGameObject("Other");
    auto second = std::make_unique<AudioController>();
    second->Init(&settings, other);
    AudioController::SetInstance(std::move(second));
    EXPECT_TRUE(log.Contains("[Audio Controller]: Module already exists!"));
    EXPECT_EQ(AudioController::Instance(), first);
    EXPECT_EQ(first->Target(), host);
    EXPECT_TRUE(other->GetComponents<AudioSource>().empty());

    // Clears the first controller, so that the missing settings are what gets refused and not a
    // duplicate.
    AudioController::ResetState();
    log.Clear();
    auto unset = std::make_unique<AudioController>();
    unset->Init(nullptr, host);
    AudioController::SetInstance(std::move(unset));
    EXPECT_TRUE(
        log.Contains("[AudioController]: Audio Settings is NULL! Please assign audio settings scriptable on "
                     "Audio Controller script."));
    EXPECT_EQ(AudioController::Instance(), nullptr);
    // Later calls fail safely.
    AudioController::PlaySound("short");
    // Callers have to expect null here when no controller is installed.
    EXPECT_EQ(AudioController::GetCustomSource(true, AudioType::Sound), nullptr);
    // ResetState drops the controller but leaves its four source components on the object.
    EXPECT_EQ(host->GetComponents<AudioSource>().size(), 4u) << "only the first controller's";
}

TEST_F(AudioControllerTest, PlayingAfterTheSourcesObjectIsGoneIsLoggedNotFatal) {
    StartAudio();
    AudioController::PlaySound("long");
    // Destroys the sources along with their object while the controller still lists them, so each
    // call below meets sources that no longer exist.
    world.DestroyImmediate(host);
    host = nullptr;
    AudioController::PlaySound("short");
    AudioController::SetSoundsVolume(0.5f);
    AudioController::ReleaseStreams();
    EXPECT_EQ(AudioController::GetCustomSource(false, AudioType::Music), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("[AudioController]: The audio sources' object is gone"));
    // Runs a frame after the loss, so leftover work on the destroyed sources would surface before
    // the test ends.
    world.Step(kDt);
}

}  // namespace
