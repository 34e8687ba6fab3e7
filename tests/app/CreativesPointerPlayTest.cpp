// The creatives pointer's finger in the running game: P shows it in a developer start only; it
// glides up from below to where the pointer is, rings on a short tap and not on a long press.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "game/hud/CreativesPointerController.h"
#include "tests/support/HeadlessGame.h"

namespace {

// Sixty frames count as one second of play. One test steps the finger's smoothing filter alone,
// and the others start a headless game, inject keys and pointer events, and read the controller's
// public parts. Frames run after each injected event so the game can react before anything is
// checked.
constexpr int kSecond = 60;
using Dynamics = CreativesPointerController::SecondOrderDynamics;

class CreativesPointerPlayTest : public test_support::HeadlessGameTest {
protected:
    bool developer = true;
    // The flag is read when the options are filled in, so a test that wants a player's start
    // clears it before calling Start().
    void Configure(app::AppOptions& o) override { o.developerKeys = developer; }
    // Press and release each get their own frame, so a second call is a new key press. The glide
    // test relies on that: its first call shows the finger, its second hides it.
    void PressP() {
        engine::Input::InjectKey(engine::KeyCode::P, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::P, false);
        Frames(1);
    }
    static CreativesPointerController& Pointer() {
        CreativesPointerController* p = CreativesPointerController::Instance();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // This is an anchored position, not a screen pixel, so the tests compare two readings of it
    // and never compare it with the injected point.
    static engine::Vector2 Finger() { return Pointer().pointerHolderRectTransform->AnchoredPosition(); }
    static bool Ringing() { return Pointer().clickImage->GetGameObject()->ActiveSelf(); }
};

TEST(SecondOrderDynamicsTest, TheFingersFilterHasItsCoefficientsAndSettlesOnAStillTarget) {
    Dynamics d(CreativesPointerController::MOVEMENT_F, CreativesPointerController::MOVEMENT_Z,
               CreativesPointerController::MOVEMENT_R, 0.0f);
    // The expected numbers agree with the usual second-order formulas for frequency 1, damping 0.5
    // and response 0.2: 0.5/π = 0.159155, 1/(2π)² = 0.0253303 and 0.2·0.5/(2π) = 0.0159155.
    EXPECT_NEAR(d.k1, 0.159155f, 1e-5f);
    EXPECT_NEAR(d.k2, 0.0253303f, 1e-6f);
    EXPECT_NEAR(d.k3, 0.0159155f, 1e-6f);
    float y = 0;
    for (int i = 0; i < 60 * 10; ++i) y = d.Update(1.0f / 60.0f, 100.0f);
    EXPECT_NEAR(y, 100.0f, 0.5f);
    // The target jumps to 500 while the time step is zero, and the output must equal the last one
    // exactly, with no tolerance.
    EXPECT_EQ(d.Update(0.0f, 500.0f), y) << "a frame of no time moves nothing";
}

TEST_F(CreativesPointerPlayTest, APlayersStartShowsNoFingerOnP) {
    developer = false;
    ASSERT_NO_FATAL_FAILURE(Start());
    PressP();
    EXPECT_FALSE(Pointer().IsPointerEnabled());
    EXPECT_FALSE(Pointer().pointerContainerObject->ActiveSelf());
}

TEST_F(CreativesPointerPlayTest, TheFingerGlidesUpToThePointerAndRingsOnlyOnShortTaps) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const engine::Vector2 at{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.6f};
    engine::Input::InjectPointerMove(at);
    Frames(1);
    PressP();
    ASSERT_TRUE(Pointer().IsPointerEnabled());
    EXPECT_TRUE(Pointer().pointerContainerObject->ActiveSelf());
    // PressP has already run two frames, so the 150 checked below is only the part of the rise
    // that is left.
    const engine::Vector2 first = Finger();
    Frames(kSecond * 3);
    const engine::Vector2 settled = Finger();
    EXPECT_GT(settled.y - first.y, 150.0f) << "the finger did not glide up";
    EXPECT_LT(std::abs(settled.x - first.x), 5.0f);

    struct Case {
        const char* what;
        int heldFrames;
        bool rings;
    };
    // The tap lasts 6 frames, a tenth of a second, and the long press 30 frames, half a second.
    // The limit between them is not pinned down more closely.
    for (const Case c : {Case{"a short tap", 6, true}, Case{"a long press", kSecond / 2, false}}) {
        SCOPED_TRACE(c.what);
        Frames(kSecond);  // any ring of the case before is over
        ASSERT_FALSE(Ringing());
        engine::Input::InjectPointerDown(at);
        Frames(c.heldFrames);
        engine::Input::InjectPointerUp(at);
        Frames(1);
        EXPECT_EQ(Ringing(), c.rings);
    }
    Frames(kSecond);
    PressP();
    EXPECT_FALSE(Pointer().IsPointerEnabled());
    // The pointer counts as disabled at once, but its container may stay active while it fades,
    // hence the wait before checking it.
    Frames(kSecond);
    EXPECT_FALSE(Pointer().pointerContainerObject->ActiveSelf()) << "the finger stays after fading out";
}

}  // namespace
