/*
 * Checks in which frame a next-frame callback fires, depending on where in a frame it was asked
 * for. A hook ahead of the Update pass, or a component created after the runner, puts the request
 * on one side or the other of the runner's pass, and the frame numbers at asking and firing are
 * compared. The offset counts passes of the chosen loop, so a pass still to come in the asking
 * frame counts as the first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "framework/tween/Tween.h"
#include "framework/tween/TweenFixture.h"

using namespace Brightwell;
using tween_test::TweenFixture;

namespace {

// A game component, created after the runner, asking for a next-frame call in its Update.
class Caller : public engine::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            // Moved out and cleared before the call, so the request runs once and the function may
            // set a new one. The explicit null is needed because a moved-from std::function has an
            // unspecified value.
            auto call = std::move(onUpdate);
            onUpdate = nullptr;
            call();
        }
    }
};

struct NextFrameCase {
    const char* name;
    int offset;
    TweenType type;
    bool beforeRunner;   // asked from a hook before the Update pass instead of a later Update
    int64_t firesAfter;  // frames after the asking frame
};

TEST_F(TweenFixture, NextFrameCountsPassesOfItsLoopRelativeToTheRunner) {
    const NextFrameCase cases[] = {
        {"offset 1 after the runner's pass", 1, TweenType::Update, false, 1},
        {"offset 2 after the runner's pass", 2, TweenType::Update, false, 2},
        {"offset 1 before the runner's pass", 1, TweenType::Update, true, 0},
        {"offset 2 before the runner's pass", 2, TweenType::Update, true, 1},
        {"late loop: its pass of this frame is still to come", 1, TweenType::LateUpdate, false, 0},
        {"fixed loop: its pass of this frame is over", 1, TweenType::FixedUpdate, false, 1},
    };
    auto* caller = world.CreateGameObject("Game")->AddComponent<Caller>();
    world.StepFrames(3, 0.02f);  // one fixed step per frame
    for (const NextFrameCase& c : cases) {
        int64_t asked = 0, fired = 0;
        auto ask = [&] {
            asked = engine::Time::FrameCount();
            // ASSERT_NE returns from this lambda only, so the surrounding test goes on after a
            // failure.
            ASSERT_NE(Tween::NextFrame([&] { fired = engine::Time::FrameCount(); }, c.offset, false, c.type), nullptr);
        };
        int hook = -1;
        bool hooked = false;
        if (c.beforeRunner) {
            hook = world.AddHook(engine::FramePhase::BeforeUpdate, [&] {
                // The hook runs in each of the four frames, but the flag lets it ask in the first
                // one only.
                if (!hooked) hooked = true, ask();
            });
        } else {
            caller->onUpdate = ask;
        }
        // Enough frames for the largest offset; the callback refers to locals of this iteration,
        // so it has to fire before the iteration ends.
        world.StepFrames(4, 0.02f);
        if (hook >= 0) world.RemoveHook(hook);
        // If nothing had been asked or fired, both numbers would be 0 and rows that expect 0 would
        // pass by accident.
        EXPECT_GT(asked, 0) << c.name;
        EXPECT_EQ(fired - asked, c.firesAfter) << c.name;
    }
}

TEST_F(TweenFixture, NextFrameCasesWaitOutTimeScaleZeroUnlessUnscaled) {
    int scaled = 0, unscaled = 0;
    Tween::NextFrame([&] { ++scaled; });
    auto u = Tween::NextFrame([&] { ++unscaled; }, 1, true);
    EXPECT_EQ(u->duration, TweenCase::kEndless);
    EXPECT_EQ(u->resultFrame, Tween::UpdateFramesCount() + 1);
    world.SetTimeScale(0);
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    world.SetTimeScale(1);
    // One step is enough, because the frames spent at time scale zero have already carried the
    // count past the scaled case's offset.
    world.Step(0.02f);
    EXPECT_EQ(scaled, 1);
}

}  // namespace
