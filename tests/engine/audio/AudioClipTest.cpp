/*
 * Synthesises sounds from authored files and from descriptions built in code, then measures the
 * samples. Sign changes stand for pitch and summed squares for loudness or silence, both over
 * windows given in seconds. Other tests look clips up by name and check which object the shared
 * cache returns. That cache outlasts a single test, so the fixture empties it after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDescription.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"

namespace {

using engine::AudioClip;
using engine::SoundDescription;
using engine::SoundLayer;
using engine::Waveform;

constexpr int kRate = AudioClip::kSampleRate;

// Rounds to the nearest frame instead of cutting off, since a time such as 0.04 has no exact
// binary form and its product may fall just under a whole frame.
int64_t At(double seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

// Sign changes of one channel between two times: twice the frequency per second.
int Crossings(const AudioClip& c, double from, double to, int channel = 0) {
    int n = 0;
    // Starts one frame late because each frame is compared with the one before it. Zero counts as
    // not negative, so silence has no crossings.
    for (int64_t f = At(from) + 1; f < At(to); ++f)
        if ((c.Sample(f - 1, channel) < 0) != (c.Sample(f, channel) < 0)) ++n;
    return n;
}

// Sums squares over the frames from "from" up to but not including "to". The sum grows with the
// window, so a bound fits only the window it was chosen for.
double EnergyBetween(const AudioClip& c, double from, double to, int channel = 0) {
    double e = 0;
    for (int64_t f = At(from); f < At(to); ++f) e += c.Sample(f, channel) * c.Sample(f, channel);
    return e;
}

SoundLayer Tone(Waveform wave, float frequency, float start, float duration) {
    SoundLayer l;
    l.wave = wave;
    l.frequency = frequency;
    l.start = start;
    l.duration = duration;
    // The last value is the release, which sounds after the duration: a tone with start 0.1 and
    // duration 0.2 is heard until 0.31. Fields not set here keep the SoundLayer defaults.
    l.envelope = {0.001f, 0.0f, 1.0f, 0.01f};
    return l;
}

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    }
    void TearDown() override {
        // Without this, a clip added or made silent by one test would be served to the next.
        AudioClip::ClearCache();
        engine::AssetDatabase::SetRoot("data");
    }
};

TEST_F(AudioClipTest, EveryAuthoredSoundHasItsDurationAndIsHeard) {
    const struct {
        const char* name;
        int channels;
        float maxPeak;  // the music stays quiet under the effects
    } rows[] = {{"click", 1, 1.0f}, {"coin", 1, 1.0f}, {"pop", 1, 1.0f}, {"whoosh", 1, 1.0f}, {"music_loop", 2, 0.4f}};
    engine::LogCapture log;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Loaded separately so the clip's length can be held against the authored duration.
        auto description = engine::Assets::Load<SoundDescription>(AudioClip::PathOf(row.name));
        ASSERT_NE(description, nullptr);
        std::shared_ptr<const AudioClip> clip = AudioClip::Find(row.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Frames(), At(description->duration));
        EXPECT_NEAR(clip->Length(), description->duration, 1e-4f);
        EXPECT_EQ(clip->Channels(), row.channels);
        // Dividing by the sample count lets one lower limit serve short effects and the long music
        // alike.
        const double rms = std::sqrt(clip->Energy() / static_cast<double>(clip->Samples().size()));
        EXPECT_GT(rms, 0.01);
        EXPECT_LE(clip->Peak(), row.maxPeak);
        EXPECT_GT(clip->Peak(), 0.1f);
        EXPECT_EQ(AudioClip::Find(row.name), clip);  // synthesised once
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

TEST_F(AudioClipTest, ARunWithoutSoundGetsSilentClipsOfTheSameLength) {
    for (const char* name : {"click", "music_loop"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<const AudioClip> silent = AudioClip::Find(name, false);
        ASSERT_NE(silent, nullptr);
        EXPECT_FALSE(silent->HasSound());
        EXPECT_EQ(silent->Sample(0, 0), 0.0f);
        // Silent clips are cached too: the second ask returns the same object.
        EXPECT_EQ(AudioClip::Find(name, false), silent);
        // Asked for with sound it is synthesised, and from then on serves the silent asks too.
        std::shared_ptr<const AudioClip> heard = AudioClip::Find(name);
        EXPECT_TRUE(heard->HasSound());
        EXPECT_EQ(heard->Frames(), silent->Frames());
        EXPECT_EQ(heard->Channels(), silent->Channels());
        EXPECT_EQ(AudioClip::Find(name, false), heard);
    }
}

TEST_F(AudioClipTest, ToneHasItsFrequencyTimingSweepAndPan) {
    SoundDescription d;
    d.duration = 0.5f;
    d.layers = {Tone(Waveform::Sine, 1000, 0.1f, 0.2f)};
    auto clip = d.Synthesise("tone");
    ASSERT_EQ(clip->Frames(), At(0.5));
    EXPECT_EQ(EnergyBetween(*clip, 0.0, 0.1), 0.0);
    // The window lies inside the tone, clear of its attack and release. 0.16 s at 1000 Hz is 160
    // periods with two crossings each, so 320; the 2 allows for the window's edges.
    EXPECT_NEAR(Crossings(*clip, 0.12, 0.28), 320, 2);
    EXPECT_EQ(EnergyBetween(*clip, 0.311, 0.5), 0.0);  // released 10 ms after the tone

    SoundLayer sweep = Tone(Waveform::Sine, 500, 0, 0.4f);
    sweep.frequencyEnd = 2000;
    d.layers = {sweep};
    clip = d.Synthesise("sweep");
    // Each window averages a piece of the sweep, so the ratio stays below 2000 / 500 = 4. For an
    // even rise the means are about 594 and 1906 Hz, a ratio of 3.2, hence the bound of 3.
    EXPECT_GT(Crossings(*clip, 0.35, 0.4), 3 * Crossings(*clip, 0.0, 0.05));

    d.channels = 2;
    SoundLayer left = Tone(Waveform::Square, 300, 0, 0.4f);
    left.pan = -1;
    d.layers = {left};
    clip = d.Synthesise("left");
    // Checked as well because a wholly silent clip would pass the right channel's check below.
    EXPECT_GT(EnergyBetween(*clip, 0, 0.4, 0), 100.0);
    EXPECT_EQ(EnergyBetween(*clip, 0, 0.5, 1), 0.0);
}

TEST_F(AudioClipTest, NoteNamesAreTunedToA440) {
    const struct {
        const char* note;
        // 0 marks text that is not a note. A#4 and Bb4 are the same pitch, 440 * 2^(1/12) =
        // 466.164, and C-1 lies five octaves under C4, 261.626 / 32 = 8.176.
        float hz;
    } rows[] = {{"A4", 440.0f}, {"C4", 261.626f}, {"A#4", 466.164f}, {"Bb4", 466.164f}, {"a3", 220.0f}, {"C-1", 8.176f},
                {"H4", 0},      {"A", 0},         {"", 0},           {"C#", 0},         {"E4x", 0},     {"G123", 0}};
    for (const auto& row : rows) EXPECT_NEAR(SoundDescription::NoteFrequency(row.note), row.hz, 0.01f) << row.note;
}

// The loop point is seamless: what rings past the end is heard at the start.
TEST_F(AudioClipTest, ALoopFoldsItsTailOntoItsStart) {
    SoundDescription d;
    d.duration = 0.1f;
    // The tone ends exactly at the clip's end, 0.08 + 0.02 = 0.1, so its whole 0.05 s release
    // falls past it.
    SoundLayer late = Tone(Waveform::Triangle, 400, 0.08f, 0.02f);
    late.envelope.release = 0.05f;
    d.layers = {late};
    // Without loop the release is cut off and the start stays silent.
    EXPECT_EQ(EnergyBetween(*d.Synthesise("once"), 0, 0.05), 0.0);
    d.loop = true;
    auto looped = d.Synthesise("loop");
    EXPECT_EQ(looped->Frames(), At(0.1));
    // The release from 0.1 to 0.15 now lands on 0 to 0.05, and this window lies within it. The
    // clip itself has not grown.
    EXPECT_GT(EnergyBetween(*looped, 0, 0.04), 0.1);
}

TEST_F(AudioClipTest, BadValuesAreLoggedAndSkipped) {
    engine::LogCapture log;
    SoundDescription d;
    d.duration = 0.1f;
    d.channels = 3;
    SoundLayer notes = Tone(Waveform::Sine, 440, 0, 0.05f);
    notes.notes = {{"X9", 0, 0, 0.05f, 1}, {"A4", 0, 0, 0.05f, 1}};
    d.layers = {Tone(Waveform::Sine, 0, 0, 0.05f), Tone(Waveform::Saw, 30000, 0, 0.05f), notes};
    d.layers[0].volume = 1;
    auto clip = d.Synthesise("bad");
    // A channel count of 3 falls back to mono instead of failing the clip.
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_GT(clip->Energy(), 1.0);  // the one good note still plays
    // The four bad values are the 3 channels, the frequency 0, the frequency 30000 and the note
    // X9.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 4);
    EXPECT_TRUE(log.ContainsSubstring("'X9' is not a note"));

    d.duration = -1;
    // A negative duration gives an empty clip, not a null pointer, so the result can still be
    // used.
    EXPECT_EQ(d.Synthesise("negative")->Frames(), 0);

    log.Clear();
    EXPECT_EQ(AudioClip::Find("no_such_sound"), nullptr);
    // The miss is remembered: the second ask also returns null but logs nothing more.
    EXPECT_EQ(AudioClip::Find("no_such_sound"), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("no clip 'no_such_sound'"));
}

TEST_F(AudioClipTest, ClipsAddedByCodeWinOverFiles) {
    auto mine = std::make_shared<AudioClip>("click", 1, std::vector<float>{0.5f, 0.5f});
    AudioClip::Add(mine);
    EXPECT_EQ(AudioClip::Find("click"), mine);
    AudioClip::ClearCache();
    // With the cache emptied, the name leads to the authored file again: 0.04 s of frames instead
    // of the two samples added above.
    EXPECT_EQ(AudioClip::Find("click")->Frames(), At(0.04));
}

}  // namespace
