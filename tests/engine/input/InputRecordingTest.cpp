/*
 * Checks that recorded pointer and back key input survives being written as text and read again,
 * and that playback delivers it in the right frames. Events are added in frame order, serialized,
 * and parsed back into an equal recording, or rejected with a message that names the line. For
 * playback, each frame's events are fed to the static Input state just before the world steps, and
 * the result is read after the step. Because that state outlives a test, the playback tests reset
 * it before and after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

TEST(InputRecordingTest, TextRoundTripsEveryEventExactly) {
    InputRecording r({540, 960});
    // The largest 32-bit value, and so the top of the range that Parse accepts for a seed.
    r.SetSeed(4294967295u);
    // Positions that need every digit of a float, and two events in one frame.
    ASSERT_TRUE(r.Add(0, {PointerAction::Down, {270.0f, 288.0f}}));
    ASSERT_TRUE(r.Add(3, {PointerAction::Move, {0.1f + 270.0f, 1.0f / 3.0f}}));
    // Positions outside the screen are kept as they are, neither clamped nor refused.
    ASSERT_TRUE(r.Add(3, {PointerAction::Move, {-12.625f, 959.99994f}}));
    ASSERT_TRUE(r.Add(7, {PointerAction::Up, {1e-7f, 123456.79f}}));
    // Events may share a frame, as the two in frame 3 do, but may not go back: after frame 7,
    // frame 6 is refused.
    EXPECT_FALSE(r.Add(6, {PointerAction::Down, {}})) << "an event of an earlier frame was taken";
    r.SetLength(120);

    std::string error;
    const auto back = InputRecording::Parse(r.Serialize(), &error);
    ASSERT_TRUE(back) << error << "\n" << r.Serialize();
    // Positions are compared for equality without a tolerance, so the text must carry enough
    // digits to restore each float; nine significant ones are enough for any value.
    EXPECT_EQ(back->Events(), r.Events());
    EXPECT_EQ(back->ScreenSize().x, 540);
    EXPECT_EQ(back->ScreenSize().y, 960);
    EXPECT_EQ(back->Seed(), 4294967295u);
    EXPECT_EQ(back->Length(), 120);

    // The length never ends a run before its last event.
    InputRecording shortOne({540, 960});
    shortOne.Add(50, {PointerAction::Down, {1, 1}});
    shortOne.SetLength(10);
    // Frames count from 0, so an event in frame 50 needs a length of at least 51, and the
    // requested 10 is raised to that.
    EXPECT_EQ(shortOne.Length(), 51);
}

TEST(InputRecordingTest, CommentsBlankLinesAndWindowsLineEndsAreRead) {
    // Covers a comment and an empty line ahead of the header, a line of mere blanks, tabs and
    // double spaces between fields, mixed line ends, and a last line without any.
    const auto r = InputRecording::Parse(
        "# made by hand\r\n\r\nharbor-falcon-input 1 540 960\r\n  \t\n# frame action x y\n5\tdown  10 20\r\n6 up 10 20");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Events().size(), 2u);
    EXPECT_EQ(r->Events()[0], (RecordedPointerEvent{5, PointerAction::Down, {10, 20}}));
    EXPECT_EQ(r->Events()[1], (RecordedPointerEvent{6, PointerAction::Up, {10, 20}}));
    EXPECT_FALSE(r->Seed());
}

TEST(InputRecordingTest, BadFilesNameTheLineAndTheProblem) {
    const std::string h = "harbor-falcon-input 1 540 960\n";
    // Pairs a faulty text with its whole expected message. Several cases sit right at a limit:
    // seed 4294967296 is one too many, and 1e9 is a finite number but still no screen position.
    // The frame order is checked across pointer and back key lines together, so a pointer event in
    // frame 4 is refused after a key in frame 5.
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "the file is empty: an input recording starts with its header line"},
        {"# nothing\n", "the file is empty: an input recording starts with its header line"},
        {"{\"save\": 1}\n", "line 1: not an input recording (it starts with '{\"save\":', not 'harbor-falcon-input')"},
        {"harbor-falcon-input 2 540 960\n", "line 1: format version '2' is not 1"},
        {"harbor-falcon-input 1 540\n",
         "line 1: the header needs the format version and the screen's width and height"},
        {"harbor-falcon-input 1 0 960\n", "line 1: '0 960' is not a screen size"},
        {"harbor-falcon-input 1 nan 960\n", "line 1: 'nan 960' is not a screen size"},
        {h + "1 down 2\n", "line 2: an event is: frame action x y, or: frame back down|up"},
        {h + "1 back\n", "line 2: an event is: frame action x y, or: frame back down|up"},
        {h + "1 back held\n", "line 2: 'held' is not down or up"},
        {h + "x back up\n", "line 2: 'x' is not a frame number"},
        {h + "5 down 2 3\n4 back up\n", "line 3: frame 4 comes after frame 5"},
        {h + "5 back down\n4 up 2 3\n", "line 3: frame 4 comes after frame 5"},
        {h + "-1 down 2 3\n", "line 2: '-1' is not a frame number"},
        {h + "1 tap 2 3\n", "line 2: 'tap' is not down, move or up"},
        {h + "1 down inf 3\n", "line 2: 'inf 3' is not a screen position"},
        {h + "1 down 2 1e9\n", "line 2: '2 1e9' is not a screen position"},
        {h + "5 down 2 3\n4 up 2 3\n", "line 3: frame 4 comes after frame 5"},
        {h + "seed 1\nseed 2\n", "line 3: the seed is given twice"},
        {h + "seed 4294967296\n", "line 2: the seed is one whole number from 0 to 4294967295"},
        {h + "length -3\n", "line 2: the length is one whole number of frames"},
        {h + "length 3\nlength 3\n", "line 3: the length is given twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputRecordingTest, SaveAndLoadGoThroughTheFile) {
    const fs::path dir = fs::path(HF_TEST_OUTPUT) / "InputRecording";
    // Clears what an earlier run left, so Save has to create both missing directories itself and
    // Load cannot succeed on an old file.
    fs::remove_all(dir);
    InputRecording r({540, 960});
    r.Add(2, {PointerAction::Down, {1, 2}});
    std::string error;
    ASSERT_TRUE(r.Save(dir / "sub" / "play.replay", &error)) << error;
    const auto back = InputRecording::Load(dir / "sub" / "play.replay", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Events(), r.Events());

    EXPECT_FALSE(InputRecording::Load(dir / "missing.replay", &error));
    EXPECT_EQ(error, (dir / "missing.replay").string() + " does not exist");
}

// The playback queues each frame's events just before that frame, scaled to the screen it
// plays on; the input phase then reads them exactly as it read the recorded ones.
TEST(InputRecordingTest, PlaybackFeedsEachFrameItsEventsOnTheScreenItPlaysOn) {
    Input::Reset();
    World world;
    // Connects the input phase to this world; without it the steps below would not turn queued
    // events into the ones read back.
    Input::Install(world);
    InputRecording r({540, 960});
    r.Add(1, {PointerAction::Down, {270, 480}});
    r.Add(1, {PointerAction::Move, {300, 480}});
    r.Add(3, {PointerAction::Up, {540, 0}});
    // The scale is worked out for each axis: x doubles, as 1080 / 540 = 2, and y stays the same.
    // So 270 becomes 540, 300 becomes 600 and 540 becomes 1080.
    InputPlayback playback(r, {1080, 960});  // twice as wide

    std::vector<std::vector<PointerEvent>> seen;
    for (std::int64_t frame = 0; frame < 5; ++frame) {
        // Has to come before the step, since the events are queued for the frame about to run. The
        // number is the recording's own frame, counted from 0 by this loop.
        playback.Feed(frame);
        world.Step(1.0f / 60.0f);
        // Stores a copy of the events for this frame, because the next step replaces them.
        seen.push_back(Input::PointerEvents());
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen[0].empty());
    ASSERT_EQ(seen[1].size(), 2u);
    EXPECT_EQ(seen[1][0].action, PointerAction::Down);
    EXPECT_EQ(seen[1][0].position.x, 540);
    EXPECT_EQ(seen[1][1].position.x, 600);
    EXPECT_TRUE(seen[2].empty());
    ASSERT_EQ(seen[3].size(), 1u);
    EXPECT_EQ(seen[3][0].action, PointerAction::Up);
    EXPECT_EQ(seen[3][0].position.x, 1080);
    EXPECT_TRUE(playback.Finished());
    Input::Reset();
}

// The phone's back button (Escape) is recorded beside the pointer, in frame order, and plays
// back as a press and release in the frames it happened in.
TEST(InputRecordingTest, TheBackKeyRoundTripsAndPlaysBackInItsFrames) {
    InputRecording r({540, 960});
    ASSERT_TRUE(r.Add(2, {PointerAction::Down, {10, 10}}));
    ASSERT_TRUE(r.AddBackKey(2, true));
    ASSERT_TRUE(r.AddBackKey(4, false));
    ASSERT_TRUE(r.Add(4, {PointerAction::Up, {10, 10}}));
    // Pointer events and keys share one order, so after frame 4 a key in frame 3 is refused.
    EXPECT_FALSE(r.AddBackKey(3, true)) << "a key of an earlier frame was taken";
    EXPECT_EQ(r.LastFrame(), 4);
    std::string error;
    const auto back = InputRecording::Parse(r.Serialize(), &error);
    ASSERT_TRUE(back) << error << "\n" << r.Serialize();
    EXPECT_EQ(back->BackKeys(), r.BackKeys());
    EXPECT_EQ(back->Events(), r.Events());
    EXPECT_NE(r.Serialize().find("2 back down\n"), std::string::npos) << r.Serialize();

    Input::Reset();
    World world;
    Input::Install(world);
    // Plays the parsed copy, not the original, so the text form is tested through to the input
    // state. The screen size is the recorded one, which leaves positions unscaled.
    InputPlayback playback(*back, {540, 960});
    std::vector<std::pair<bool, bool>> seen;  // down, up of the back key in each frame
    for (std::int64_t frame = 0; frame < 6; ++frame) {
        playback.Feed(frame);
        world.Step(1.0f / 60.0f);
        seen.emplace_back(Input::BackPressed(), Input::GetKeyUp(kBackKey));
    }
    // One pair for each of the frames 0 to 5: the press shows in frame 2 and the release in frame
    // 4. Frame 3 is false for both although the key is still held, since BackPressed reports the
    // press itself and not the held state.
    const std::vector<std::pair<bool, bool>> expected = {{false, false}, {false, false}, {true, false},
                                                         {false, false}, {false, true},  {false, false}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(playback.Finished());
    Input::Reset();
}

}  // namespace
