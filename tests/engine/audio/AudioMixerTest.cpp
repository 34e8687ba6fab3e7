/*
 * Plays generated clips through an AudioMixer and checks the output samples and the frame at which
 * a voice ends. A null device pumped by hand moves sound time, so frame counts are exact. Play
 * only asks for a voice; Update hands the request over, Pump mixes, and a later Update is what
 * tells the caller's side that the voice has ended. Tests therefore alternate Update and Pump, and
 * changes by Set or Stop need an Update before the next Pump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::VoiceId;
using engine::VoiceSettings;

// Samples chosen so each output frame shows which clip frame it came from.
std::shared_ptr<const AudioClip> Ramp(int frames, float step = 0.001f) {
    std::vector<float> s(static_cast<size_t>(frames));
    // Sample i is i * step: with the default step, clip frame 99 reads 0.099.
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = i * step;
    return std::make_shared<AudioClip>("ramp", 1, std::move(s));
}

std::shared_ptr<const AudioClip> Constant(int frames, float value) {
    return std::make_shared<AudioClip>("constant", 1, std::vector<float>(static_cast<size_t>(frames), value));
}

class AudioMixerTest : public ::testing::Test {
protected:
    // Pause and volume of the listener are static and outlive a test, so they are put back both
    // here and in TearDown.
    void SetUp() override {
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
        device.Start(mixer);
    }
    void TearDown() override {
        device.Stop();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
    }

    // The Update hands the new voice over, so the very next Pump already mixes it.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, VoiceSettings s = {}) {
        VoiceId id = mixer.Play(std::move(clip), s);
        mixer.Update();
        return id;
    }
    // Output frames until the main thread learns the voice ended; -1 if not within `limit`.
    int FramesUntilEnd(VoiceId id, int limit) {
        // Pumping one frame at a time pins the end to an exact frame. The count starts at this
        // call, not at the start of the clip, and LastOutput afterwards holds a single frame.
        for (int n = 1; n <= limit; ++n) {
            device.Pump(1);
            mixer.Update();
            if (!mixer.IsPlaying(id)) return n;
        }
        return -1;
    }
    // Output is interleaved stereo: frame 3 has its left sample at index 6 and its right one at 7.
    // Frames are counted from the start of the last Pump.
    float Left(int frame) const { return device.LastOutput()[static_cast<size_t>(2 * frame)]; }
    float Right(int frame) const { return device.LastOutput()[static_cast<size_t>(2 * frame + 1)]; }

    AudioMixer mixer;
    engine::NullAudioDevice device{false};
};

TEST_F(AudioMixerTest, PitchSetsHowManyFramesAClipLasts) {
    const struct {
        float pitch;
        int frames;
    } rows[] = {{1.0f, 4800}, {2.0f, 2400}, {0.5f, 9600}, {1.5f, 3200}};
    // The clip's length divided by the pitch gives the output frames: 4800 / 1.5 = 3200.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pitch);
        const VoiceId id = Play(Constant(4800, 0.1f), {1.0f, row.pitch, false});
        EXPECT_EQ(FramesUntilEnd(id, 20000), row.frames);
        EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    }
}

TEST_F(AudioMixerTest, SkippingEndsAVoiceOnTheFrameMixingWould) {
    // Headless runs move sound time on without mixing; a voice must end on the same frame.
    const float pitches[] = {1.0f, 0.7f, 1.3f, 3.1f};
    for (float pitch : pitches) {
        SCOPED_TRACE(pitch);
        // 4801 does not divide evenly by 0.7, 1.3 or 3.1 (4801 / 1.3 is about 3693.1), so the end
        // falls between output frames and both ways must round it alike.
        const VoiceId mixed = Play(Constant(4801, 0.1f), {1.0f, pitch, false});
        const int mixedFrames = FramesUntilEnd(mixed, 20000);
        const VoiceId skipped = Play(Constant(4801, 0.1f), {1.0f, pitch, false});
        int skippedFrames = -1;
        for (int n = 1; n <= 20000 && skippedFrames < 0; ++n) {
            mixer.Skip(1);
            mixer.Update();
            if (!mixer.IsPlaying(skipped)) skippedFrames = n;
        }
        // Without this, two voices that both failed to end would compare equal at -1.
        EXPECT_GT(mixedFrames, 0);
        EXPECT_EQ(skippedFrames, mixedFrames);
    }
    // A device following the frames only keeps time: it leaves the last mix alone.
    engine::NullAudioDevice following;
    AudioMixer quiet;
    following.Start(quiet);
    const VoiceId id = quiet.Play(Constant(4800, 0.5f), {});
    quiet.Update();
    following.Advance(0.05);  // 2400 frames
    quiet.Update();
    EXPECT_TRUE(quiet.IsPlaying(id));
    EXPECT_TRUE(following.LastOutput().empty());
    // Another 2400 frames make 4800, the whole length of the clip.
    following.Advance(0.05);
    quiet.Update();
    EXPECT_FALSE(quiet.IsPlaying(id));
    following.Stop();
}

TEST_F(AudioMixerTest, ResamplesLinearlyAndKeepsStereoChannelsApart) {
    // At pitch 0.5 output frame f reads clip position f / 2: frame 3 lies at 1.5, halfway between
    // 0.001 and 0.002, which gives 0.0015.
    Play(Ramp(100), {1.0f, 0.5f, false});
    device.Pump(10);
    for (int f = 0; f < 10; ++f) {
        EXPECT_NEAR(Left(f), 0.0005f * f, 1e-6f) << f;  // halfway points between clip frames
        EXPECT_EQ(Right(f), Left(f));                   // mono goes to both sides
    }
    // The ramp has to be gone before the stereo clip starts, or its samples would be added to the
    // ones checked below.
    mixer.StopAll();
    mixer.Update();

    Play(std::make_shared<AudioClip>("stereo", 2, std::vector<float>{0.2f, -0.1f, 0.2f, -0.1f, 0.2f, -0.1f}));
    device.Pump(2);
    EXPECT_FLOAT_EQ(Left(1), 0.2f);
    EXPECT_FLOAT_EQ(Right(1), -0.1f);
}

TEST_F(AudioMixerTest, LoopKeepsPlayingAndWrapsToTheStart) {
    const VoiceId id = Play(Ramp(100), {1.0f, 1.0f, true});
    // 350 frames are three passes of 100 and 50 frames of the fourth, so frame 349 reads clip
    // frame 49.
    device.Pump(350);
    mixer.Update();
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_FLOAT_EQ(Left(99), 0.099f);
    EXPECT_FLOAT_EQ(Left(100), 0.0f);  // the loop point lands on the first frame
    EXPECT_FLOAT_EQ(Left(349), 0.049f);

    // Taking the loop off lets it run out at the end of the current pass.
    mixer.Set(id, {1.0f, 1.0f, false});
    mixer.Update();
    // The position stands at clip frame 50 after the 350 pumped, which leaves 50 of the 100.
    EXPECT_EQ(FramesUntilEnd(id, 1000), 50);
}

TEST_F(AudioMixerTest, ListenerPauseSilencesAndResumesWhereItWas) {
    const VoiceId id = Play(Ramp(1000, 0.0002f));
    device.Pump(100);
    EXPECT_FLOAT_EQ(Left(99), 99 * 0.0002f);

    AudioListener::SetPause(true);
    device.Pump(500);
    mixer.Update();
    for (float s : device.LastOutput()) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(id));

    AudioListener::SetPause(false);
    device.Pump(1);
    EXPECT_FLOAT_EQ(Left(0), 100 * 0.0002f);
    // 100 frames played before the pause and one after it; the 500 paused frames used up nothing,
    // so 1000 - 101 = 899 remain.
    EXPECT_EQ(FramesUntilEnd(id, 2000), 899);
}

TEST_F(AudioMixerTest, VolumeScalesTheOutput) {
    const struct {
        float voice, master, listener;
    } rows[] = {{1, 1, 1}, {0.5f, 1, 1}, {1, 0.5f, 1}, {1, 1, 0.25f}, {0.5f, 0.5f, 0.5f}, {0, 1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.voice << " " << row.master << " " << row.listener);
        mixer.SetMasterVolume(row.master);
        AudioListener::SetVolume(row.listener);
        // The volumes are set before the voice starts, and frame 5 must already carry their full
        // product: the last but one row gives 0.4 * 0.125 = 0.05.
        const VoiceId id = Play(Constant(100, 0.4f), {row.voice, 1.0f, false});
        device.Pump(10);
        EXPECT_FLOAT_EQ(Left(5), 0.4f * row.voice * row.master * row.listener);
        // A voice left over from one row would add to the output of the next.
        mixer.Stop(id);
        mixer.Update();
    }
}

TEST_F(AudioMixerTest, AVolumeChangeGlidesToItsTarget) {
    const VoiceId id = Play(Constant(10000, 0.4f));
    device.Pump(10);
    mixer.Set(id, {0.5f, 1.0f, false});
    mixer.Update();
    device.Pump(AudioMixer::kGainRampFrames + 10);
    // The first frame after the change has moved only a little from 0.4. A jump straight to the
    // target of 0.4 * 0.5 = 0.2 would fail the lower bound.
    EXPECT_LT(Left(0), 0.4f);
    EXPECT_GT(Left(0), 0.39f);
    EXPECT_LT(Left(AudioMixer::kGainRampFrames / 2), Left(0));
    EXPECT_FLOAT_EQ(Left(AudioMixer::kGainRampFrames + 9), 0.2f);
}

TEST_F(AudioMixerTest, TheSumIsLimitedInsteadOfClipping) {
    // Values up to and including the knee pass unchanged. Above it the curve still rises, so 1.0
    // and 2.0 stay distinct, and it is symmetric about zero.
    EXPECT_EQ(AudioMixer::Limit(0.5f), 0.5f);
    EXPECT_EQ(AudioMixer::Limit(-AudioMixer::kLimiterKnee), -AudioMixer::kLimiterKnee);
    EXPECT_LT(AudioMixer::Limit(1.0f), AudioMixer::Limit(2.0f));
    EXPECT_EQ(AudioMixer::Limit(-3.0f), -AudioMixer::Limit(3.0f));

    // Eight voices of 0.5 sum to 4.0, far over full scale; the limiter must bring that to just
    // under or at 1.0.
    for (int i = 0; i < 8; ++i) mixer.Play(Constant(100, 0.5f), {});
    mixer.Update();
    device.Pump(10);
    EXPECT_EQ(mixer.MixingVoiceCount(), 8);
    EXPECT_LE(Left(5), 1.0f);
    EXPECT_GT(Left(5), 0.99f);
}

// The device thread must never free a clip: the mixer keeps it until the end is reported.
TEST_F(AudioMixerTest, StopEndsAVoiceAndTheClipIsReleasedOnlyAfterItsEndIsReported) {
    auto clip = Constant(1000, 0.1f);
    std::weak_ptr<const AudioClip> watch = clip;
    // Moving the pointer in leaves the test with only the weak one, so `watch` shows when the
    // mixer lets go.
    const VoiceId id = Play(std::move(clip));
    device.Pump(10);
    mixer.Stop(id);
    // Stop shows in IsPlaying at once, although the device side has not heard of it yet.
    EXPECT_FALSE(mixer.IsPlaying(id));
    mixer.Update();  // hands the stop over
    EXPECT_FALSE(watch.expired());
    device.Pump(1);
    EXPECT_EQ(Left(0), 0.0f);
    mixer.Update();  // learns the end
    EXPECT_TRUE(watch.expired());
    ASSERT_EQ(mixer.Ended().size(), 1u);
    EXPECT_EQ(mixer.Ended()[0], id);
}

TEST_F(AudioMixerTest, RefusesVoicesBeyondItsLimitAndEmptyClips) {
    engine::LogCapture log;
    // No Update runs in between, so voices that were only requested count towards the limit too.
    // An id of 0 means refused.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_NE(mixer.Play(Constant(10, 0.01f), {}), 0u);
    EXPECT_EQ(mixer.Play(Constant(10, 0.01f), {}), 0u);
    EXPECT_TRUE(log.ContainsSubstring("voices are playing already"));
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Play(std::make_shared<AudioClip>("empty", 1, std::vector<float>{}), {}), 0u);
}

}  // namespace
