/*
 * Drives the input state frame by frame: injected key and pointer events are queued, a world step
 * takes them in, and the static queries then tell what that frame saw. The state behind Input is
 * shared by the whole process, so it is reset around the tests and installed into a world before
 * any stepping. Down and up edges last one frame while held keys and touches carry over, so each
 * check belongs to the step just before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// TearDown runs before the world member is destroyed, so Input is reset while the world it was
// installed in still exists.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::Install(world);
    }
    void TearDown() override { Input::Reset(); }
    World world;
};

TEST_F(InputTest, KeysReadDownHeldAndUpAcrossFrames) {
    struct Frame {
        int inject;  // +1 press, -1 release, 0 nothing, 2 press and release before the frame
        bool down, held, up;
    } frames[] = {
        {0, false, false, false}, {+1, true, true, false},  // pressed this frame
        {0, false, true, false},                            // still held
        {+1, false, true, false},                           // a repeated press while held is no new press
        {-1, false, false, true},                           // released this frame
        {0, false, false, false}, {2, true, false, true},   // a tap inside one frame: both edges, not held
        {0, false, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        // The press is queued before the release, so an inject of 2 puts both into one frame,
        // which must report down and up together with held false.
        if (f.inject == 1 || f.inject == 2) Input::InjectKey(KeyCode::Escape, true);
        if (f.inject == -1 || f.inject == 2) Input::InjectKey(KeyCode::Escape, false);
        // Queued events wait for the frame's input phase.
        if (n == 1) {
            // n is 1 at the first press: the event is injected but not yet stepped, so the key
            // still reads as not held.
            EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
        }
        world.Step(kDt);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), f.down) << "frame " << n;
        EXPECT_EQ(Input::BackPressed(), f.down) << "frame " << n;
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), f.held) << "frame " << n;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), f.up) << "frame " << n;
        EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "frame " << n;
        ++n;
    }
    Input::InjectKey(static_cast<KeyCode>(100000), true);  // outside every table: ignored
    world.Step(kDt);
    // The last table row left nothing pressed, so a true answer here could come only from the
    // out-of-range code.
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(InputTest, TheMouseIsOneTouch) {
    Input::InjectPointerMove({5, 5});  // hovering: no touch
    world.Step(kDt);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(5, 5));

    Input::InjectPointerDown({10, 20});
    world.Step(kDt);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    world.Step(kDt);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectPointerMove({14, 23});
    Input::InjectPointerMove({16, 28});
    world.Step(kDt);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The delta covers the whole frame, from (10, 20) to (16, 28), while both moves stay separate
    // entries in the event list.
    EXPECT_EQ(t.deltaPosition, Vector2(6, 8));
    EXPECT_EQ(Input::PointerEvents().size(), 2u);

    Input::InjectPointerUp({16, 28});
    world.Step(kDt);
    // The ended touch stays readable for the frame of its release and is gone after the next step.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    world.Step(kDt);
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::InjectPointerUp({1, 1});  // a release nobody saw pressed
    world.Step(kDt);
    EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
    Input::InjectKey(KeyCode::W, true);
    Input::InjectPointerDown({1, 1});
    world.Step(kDt);
    Input::InjectReleaseAll();
    world.Step(kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].action, PointerAction::Up);
}

TEST(InputWorldTest, ANewWorldIsHookedAfreshAndStartsClean) {
    Input::Reset();
    {
        auto first = std::make_unique<World>();
        Input::Install(*first);
        Input::InjectKey(KeyCode::Space, true);
        first->Step(kDt);
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    }  // the world goes, and with it the hook and the held key
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    World second;
    int frames = 0;
    Input::Install(second);
    Input::AddFrameListener([&] { ++frames; });
    EXPECT_EQ(Input::Install(second), Input::Install(second));  // once per world
    Input::InjectKey(KeyCode::Space, true);
    second.Step(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // The second world was installed three times by now, yet one step calls the listener once.
    EXPECT_EQ(frames, 1);
    Input::Reset();
}

}  // namespace
