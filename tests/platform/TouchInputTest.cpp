/*
 * Feeds hand-built SDL finger, mouse and window events through FeedSdlEvent and checks the single
 * pointer that Input reports to the game. Each test passes a frame's worth of events to Frame,
 * which begins an input frame and returns its pointer events; the held button is then read from
 * Input itself. The button carries over from one Frame call to the next, so the order of the calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInputFeed.h"

namespace {

using namespace engine;

// A phone held upright: the window and its drawable are the same size.
constexpr PixelSize kScreen{1080, 1920};

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// whole pixels of the mouse events below.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

class TouchInput : public ::testing::Test {
protected:
    // The feed and Input are reached without an object, so a finger still down when a test ends,
    // as in the second-finger test, must not carry into the next.
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }

    // Feeds the events and returns what the game's next frame reads.
    std::vector<PointerEvent> Frame(std::initializer_list<SDL_Event> events) {
        // Feeding comes before BeginFrame, so these events belong to the frame that is read.
        for (const SDL_Event& e : events) FeedSdlEvent(e, kScreen, kScreen);
        Input::BeginFrame();
        return Input::PointerEvents();
    }
};

TEST_F(TouchInput, AFingerDrivesThePointerInDrawablePixelsFromTheBottomLeft) {
    auto down = Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.75f)});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].action, PointerAction::Down);
    EXPECT_FLOAT_EQ(down[0].position.x, 540.0f);
    // SDL counts y downwards: 0.75 of 1920 is 1440 from the top, and with 1919 as the last row
    // that is 479 from the bottom.
    EXPECT_FLOAT_EQ(down[0].position.y, 1919.0f - 1440.0f);
    EXPECT_TRUE(Input::GetMouseButton(0));

    auto move = Frame({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f)});
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].action, PointerAction::Move);
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 270.0f);

    auto up = Frame({Finger(SDL_FINGERUP, 7, 0.25f, 0.75f)});
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].action, PointerAction::Up);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(TouchInput, ASecondFingerDoesNotDisturbTheFirst) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0.2f, 0.8f)});
    // The thumb holds the joystick while another finger taps and lifts.
    auto meanwhile = Frame({Finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.1f),
                            Finger(SDL_FINGERMOTION, 1, 0.3f, 0.8f), Finger(SDL_FINGERUP, 2, 0.8f, 0.1f)});
    // Four events go in and one comes out: finger 2's down, move and up leave no trace, and finger
    // 1's move lands at x = 324.
    ASSERT_EQ(meanwhile.size(), 1u);
    EXPECT_EQ(meanwhile[0].action, PointerAction::Move);
    EXPECT_FLOAT_EQ(meanwhile[0].position.x, 0.3f * 1080.0f);
    EXPECT_TRUE(Input::GetMouseButton(0));

    // Once the thumb lifts, the next finger down is the pointer.
    Frame({Finger(SDL_FINGERUP, 1, 0.3f, 0.8f)});
    auto next = Frame({Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f)});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].action, PointerAction::Down);
    EXPECT_FLOAT_EQ(next[0].position.x, 0.6f * 1080.0f);
}

TEST_F(TouchInput, TheMouseCopiesOfATouchAreDroppedAndARealMouseStillWorks) {
    auto touch =
        Frame({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 540, 960),
               MouseMotion(SDL_TOUCH_MOUSEID, 100, 100), MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 100, 100)});
    // Only the finger's own down remains. Had the copied button-up got through, the button checked
    // next would be released.
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame({Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)});

    auto mouse = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 20), MouseMotion(0, 30, 20),
                        MouseButton(SDL_MOUSEBUTTONUP, 0, 30, 20)});
    // Down, move and up within one frame stay three separate events, so a quick click is not lost.
    ASSERT_EQ(mouse.size(), 3u);
    EXPECT_EQ(mouse[0].action, PointerAction::Down);
    EXPECT_EQ(mouse[2].action, PointerAction::Up);
}

TEST_F(TouchInput, LosingFocusLetsGoOfTheFinger) {
    Frame({Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({focus});
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Its lift never comes; a new finger must still be able to take the pointer.
    auto next = Frame({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f)});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].action, PointerAction::Down);
}

}  // namespace
