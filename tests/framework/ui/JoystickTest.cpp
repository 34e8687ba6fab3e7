/*
 * Drives a floating on-screen joystick with injected pointer events and checks the input it
 * reports, where its ring and knob end up, and who gets a touch that a button could also take. The
 * fixture builds the canvas, touch area, ring and knob with layout values that the stick has to
 * correct, then steps the world once so that it sets itself up. Gestures in the fixture's tests
 * are one injected event followed by one step, after which the results can be read. Input, screen
 * size, raycaster state and the touch event are static, so the fixture resets or leaves them when
 * it ends.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/hud/WorldSpaceButton.h"
#include "game/hud/WorldSpaceRaycaster.h"

using namespace Brightwell;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kTol = 1e-4f;
// Canvas units are two pixels; the ring is 100 units wide, so its radius is 100 pixels.
constexpr float kScale = 2.0f;
// Dividing a finger offset in pixels by this gives the expected input, so 50 pixels to the right
// is 0.5.
constexpr float kRadiusPx = 100.0f;
// Given in screen pixels, unlike kRest. The touch area covers y from 0 to 480 on the 540 by 960
// screen.
const Vector2 kTouch{200, 300};  // inside the touch area (the lower half of the screen)
// In pixels this is (270, 240), about 92 pixels from kTouch, so a ring that jumped to the finger
// can be told from one that stayed at rest.
const Vector2 kRest{135, 120};   // the ring's authored place, in the area's units
// Idle and held colours differ in alpha while ring and knob differ in brightness, so a mixed-up
// state and a mixed-up image both fail the comparison.
const Color kRingIdle{1, 1, 1, 0.4f}, kRingHeld{1, 1, 1, 1}, kKnobIdle{0.5f, 0.5f, 0.5f, 0.4f},
    kKnobHeld{0.5f, 0.5f, 0.5f, 1};

// The local copy evaluates the expression once although both axes are read from it, and the
// do-while makes the macro a single statement. Being a macro, it reports the caller's line and the
// text of the expression.
#define EXPECT_VEC2(actual, ex, ey)               \
    do {                                          \
        const Vector2 a_ = (actual);              \
        EXPECT_NEAR(a_.x, (ex), kTol) << #actual; \
        EXPECT_NEAR(a_.y, (ey), kTol) << #actual; \
    } while (0)

class JoystickTest : public ::testing::Test {
protected:
    // Static state is cleared before the objects that use it exist. The stick's images, colours
    // and ranges are filled in after AddComponent but before the closing world step, because Start
    // needs them by then.
    JoystickTest() {
        engine::Input::Reset();
        engine::EventSystem::ClearWorldPointerListeners();
        engine::Screen::SetSize(540, 960);
        HarborFalcon::WorldSpaceRaycaster::ResetState();
        // Installed for the whole fixture, though only the world button test creates a button for
        // it to find.
        HarborFalcon::WorldSpaceRaycaster::InstallBeforeJoystick();
        world.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = MakeCanvas(0);

        engine::GameObject* area = world.CreateGameObject("Joystick", canvas->GetTransform());
        auto* areaRect = area->AddComponent<engine::RectTransform>();
        // With a zero size delta the rectangle equals its anchors: 270 by 240 canvas units, which
        // is 540 by 480 pixels.
        areaRect->SetAnchors({0, 0}, {1, 0.5f});
        areaRect->SetSizeDelta({0, 0});
        area->AddComponent<engine::Image>()->SetColor(Color::Clear());  // invisible, still takes touches
        animator = area->AddComponent<engine::Animator>();

        engine::GameObject* ring = world.CreateGameObject("Background", area->GetTransform());
        auto* ringRect = ring->AddComponent<engine::RectTransform>();
        ringRect->SetAnchors({0, 0}, {0, 0});
        ringRect->SetPivot({0, 1});  // the stick centres it
        ringRect->SetAnchoredPosition(kRest);
        ringRect->SetSizeDelta({100, 100});
        auto* ringImage = ring->AddComponent<engine::Image>();
        // With raycasts off here and on the knob, the area's clear image is the one graphic of the
        // stick that a touch can hit.
        ringImage->SetRaycastTarget(false);

        engine::GameObject* knob = world.CreateGameObject("Handle", ring->GetTransform());
        auto* knobRect = knob->AddComponent<engine::RectTransform>();
        knobRect->SetAnchors({0.2f, 0.2f}, {0.2f, 0.2f});  // the stick centres it
        knobRect->SetPivot({0, 0});
        // ExpectIdle wants the knob at (0, 0), so this offset shows that Start really moves it to
        // the middle of the ring.
        knobRect->SetAnchoredPosition({7, 7});
        knobRect->SetSizeDelta({40, 40});
        auto* knobImage = knob->AddComponent<engine::Image>();
        knobImage->SetRaycastTarget(false);

        hand = world.CreateGameObject("TutorialHand", area->GetTransform());

        joystick = area->AddComponent<FloatingJoystick>();
        joystick->backgroundImage = ringImage;
        joystick->handleImage = knobImage;
        joystick->backgroundDisableColor = kRingIdle;
        joystick->backgroundActiveColor = kRingHeld;
        joystick->handleDisableColor = kKnobIdle;
        joystick->handleActiveColor = kKnobHeld;
        joystick->tutorialPointerObject = hand;
        joystick->deadZone = -0.1f;  // read as its size
        joystick->handleRange = -1.5f;
        // The listener captures this and the event is static, so the handle is kept for the
        // destructor. A listener left behind would increment a counter in a destroyed fixture.
        touchedListener = FloatingJoystick::OnJoystickTouched.AddListener([this] { ++touched; });
        world.Step(kDt);  // Start
    }
    // The world still exists while this body runs, because members are destroyed only after it.
    ~JoystickTest() override {
        FloatingJoystick::OnJoystickTouched.RemoveListener(touchedListener);
        HarborFalcon::WorldSpaceRaycaster::ResetState();
        engine::EventSystem::ClearWorldPointerListeners();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // The sorting order settles which of two overlapping canvases gets a touch. The stick's own
    // canvas uses 0, so 1 lies above it and -1 below.
    engine::GameObject* MakeCanvas(int sortingOrder) {
        engine::GameObject* g = world.CreateGameObject("Canvas");
        g->AddComponent<engine::RectTransform>();
        g->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
        g->AddComponent<engine::CanvasScaler>()->SetScaleFactor(kScale);
        g->AddComponent<engine::GraphicRaycaster>();
        return g;
    }
    // The step after the injection delivers the event, so a caller can check the result straight
    // away. Move and Up work the same way.
    void Down(Vector2 p) {
        engine::Input::InjectPointerDown(p);
        world.Step(kDt);
    }
    void Move(Vector2 p) {
        engine::Input::InjectPointerMove(p);
        world.Step(kDt);
    }
    void Up(Vector2 p) {
        engine::Input::InjectPointerUp(p);
        world.Step(kDt);
    }
    engine::RectTransform* Ring() const { return joystick->Background(); }
    engine::RectTransform* Knob() const { return joystick->Handle(); }
    // Covers the whole resting state at once, so a knob offset, a held colour or a moved ring left
    // over from one gesture is noticed before the next begins.
    void ExpectIdle() {
        EXPECT_FALSE(joystick->IsJoysticActive());
        EXPECT_VEC2(joystick->Input(), 0, 0);
        EXPECT_VEC2(Ring()->AnchoredPosition(), kRest.x, kRest.y);
        EXPECT_VEC2(Knob()->AnchoredPosition(), 0, 0);
        EXPECT_EQ(joystick->backgroundImage->GetColor(), kRingIdle);
        EXPECT_EQ(joystick->handleImage->GetColor(), kKnobIdle);
    }

    // Owns the objects that the pointers below refer to, which is why the fixture deletes none of
    // them.
    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* hand = nullptr;
    engine::Animator* animator = nullptr;
    FloatingJoystick* joystick = nullptr;
    int touched = 0;
    int touchedListener = 0;
};

// The authored values differ from the expected ones: a dead zone of -0.1 reads 0.1, a handle range
// of -1.5 reads 1.5, and the ring's pivot and the knob's anchors and pivot become the centre. The
// ring keeps its anchored position although its pivot changes.
TEST_F(JoystickTest, StartSetsTheStickUp) {
    EXPECT_EQ(FloatingJoystick::Instance(), joystick);
    EXPECT_FLOAT_EQ(joystick->DeadZone(), 0.1f);
    EXPECT_FLOAT_EQ(joystick->HandleRange(), 1.5f);
    EXPECT_EQ(joystick->GetCanvas(), canvas->GetComponent<engine::Canvas>());
    EXPECT_VEC2(Ring()->Pivot(), 0.5f, 0.5f);
    EXPECT_VEC2(Knob()->AnchorMin(), 0.5f, 0.5f);
    EXPECT_VEC2(Knob()->AnchorMax(), 0.5f, 0.5f);
    EXPECT_VEC2(Knob()->Pivot(), 0.5f, 0.5f);
    EXPECT_TRUE(hand->ActiveSelf());
    ExpectIdle();
}

// The input is offset divided by radius, zero inside the dead zone and cut to length 1 beyond the
// ring. For (300, 300) the quotient is (3, 3) with length 4.243, which leaves 0.7071 on each axis.
// For (60, 80) the length is exactly 100 pixels, so (0.6, 0.8) stays as it is.
TEST_F(JoystickTest, TheFingerSetsTheInputInRingRadii) {
    struct Case {
        Vector2 offsetPx;
        Vector2 input;
    } cases[] = {
        {{0.05f * kRadiusPx, 0}, {0, 0}},  // inside the 0.1 dead zone
        {{2 * kRadiusPx, 0}, {1, 0}},      // beyond the ring: on the unit circle
        {{0, -2 * kRadiusPx}, {0, -1}},   {{300, 300}, {0.70710678f, 0.70710678f}},
        {{60, 80}, {0.6f, 0.8f}},  // exactly on the ring: kept
        {{50, -50}, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offsetPx.x << "," << c.offsetPx.y);
        Down(kTouch);
        EXPECT_TRUE(joystick->IsJoysticActive());
        EXPECT_VEC2(Ring()->ScreenPosition(), kTouch.x, kTouch.y);  // the ring jumps under the finger
        // Without this move the 5 pixel case might never start a drag, and its zero would say
        // nothing about the dead zone.
        Move(kTouch + Vector2{150, 0});                             // well past the drag threshold first
        Move(kTouch + c.offsetPx);
        EXPECT_VEC2(joystick->Input(), c.input.x, c.input.y);
        // The stick's y becomes z and the height stays 0, so (0.6, 0.8) turns into (0.6, 0, 0.8).
        const Vector3 ground = joystick->FormatInput();
        EXPECT_NEAR(ground.x, c.input.x, kTol);
        EXPECT_EQ(ground.y, 0.0f);
        EXPECT_NEAR(ground.z, c.input.y, kTol);
        // The knob follows, scaled by the handle range (50 units of radius).
        EXPECT_VEC2(Knob()->AnchoredPosition(), c.input.x * 50 * 1.5f, c.input.y * 50 * 1.5f);
        // The release happens away from the press point and must still bring everything back,
        // since the next case starts from the resting state.
        Up(kTouch + c.offsetPx);
        ExpectIdle();
    }
}

// Snapping changes Horizontal() and Vertical() but leaves Input() alone. An offset of (30, 90)
// gives a raw (0.3, 0.9), lies nearer the vertical axis and snaps to 0 and 1. The offsets are all
// shorter than the 100 pixel radius, so the raw value is a plain quotient, never cut to the unit
// circle.
TEST_F(JoystickTest, SnappedAxesGiveWholeSteps) {
    joystick->SetSnapX(true);
    joystick->SetSnapY(true);
    struct Case {
        Vector2 offsetPx;
        float horizontal, vertical;
    } cases[] = {
        {{30, 90}, 0, 1},                                                             // about 18 degrees from up
        {{90, 30}, 1, 0}, {{-90, 30}, -1, 0}, {{-30, -90}, 0, -1}, {{60, 60}, 1, 1},  // the diagonal keeps both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offsetPx.x << "," << c.offsetPx.y);
        Down(kTouch);
        Move(kTouch + c.offsetPx);
        EXPECT_FLOAT_EQ(joystick->Horizontal(), c.horizontal);
        EXPECT_FLOAT_EQ(joystick->Vertical(), c.vertical);
        EXPECT_VEC2(joystick->Input(), c.offsetPx.x / kRadiusPx, c.offsetPx.y / kRadiusPx);  // unsnapped
        Up(kTouch + c.offsetPx);
    }
}

TEST_F(JoystickTest, TheFirstTouchDismissesTheTutorialAndTintsTheStick) {
    Down(kTouch);
    EXPECT_EQ(touched, 1);
    // This flag turns true once the tutorial has been dismissed, not while the hand is visible;
    // ActivateTutor() sets it back to false.
    EXPECT_TRUE(joystick->IsTutorialDisplayed());
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(joystick->backgroundImage->GetColor(), kRingHeld);
    EXPECT_EQ(joystick->handleImage->GetColor(), kKnobHeld);
    Up(kTouch);
    ExpectIdle();

    joystick->ActivateTutor();
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FALSE(joystick->IsTutorialDisplayed());
    // Takes effect on both images at once, with no touch and no world step.
    joystick->MakeTransparent();
    EXPECT_EQ(joystick->backgroundImage->GetColor().a, 0.0f);
    EXPECT_EQ(joystick->handleImage->GetColor().a, 0.0f);
}

// On screen the button lies over the touch area, so both could claim the press. The button keeps
// it for the whole gesture: dragging 150 pixels away neither moves the ring nor steers, and
// letting go there still counts as one click.
TEST_F(JoystickTest, ATouchOnAWorldButtonPressesItAndDoesNotSteer) {
    engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    engine::GameObject* g = world.CreateGameObject("OfferButton");
    g->GetTransform()->SetPosition({0, -4, 10});
    int clicks = 0;
    auto* button = g->AddComponent<engine::Button>();
    button->onClick.AddListener([&] { ++clicks; });
    g->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
    g->AddComponent<HarborFalcon::WorldSpaceButton>();
    // Projecting the button's own position makes the touch land on its collider without relying on
    // the camera's settings.
    const Vector3 s = camera->WorldToScreenPoint({0, -4, 10});
    const Vector2 onButton{s.x, s.y};
    // The touch area ends at 480 pixels. Above that the stick would get no touch anyway and the
    // test would prove nothing.
    ASSERT_LT(onButton.y, 480.0f) << "the button must lie over the touch area";

    Down(onButton);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FALSE(joystick->CanDrag());
    Move(onButton + Vector2{150, 0});
    EXPECT_VEC2(joystick->Input(), 0, 0);
    EXPECT_VEC2(Ring()->AnchoredPosition(), kRest.x, kRest.y);  // the ring stays where it rests
    EXPECT_FALSE(joystick->IsJoysticActive());
    EXPECT_EQ(touched, 0);
    EXPECT_TRUE(hand->ActiveSelf()) << "a button press is no steering touch";
    Up(onButton + Vector2{150, 0});
    EXPECT_EQ(clicks, 1);
    ExpectIdle();

    // The refusal lasts for one gesture only. This drag goes beyond the ring, so the input is (1,
    // 0), and the click count stays at 1.
    Down(kTouch);  // elsewhere: steers as usual
    Move(kTouch + Vector2{200, 0});
    EXPECT_VEC2(joystick->Input(), 1, 0);
    Up(kTouch);
    EXPECT_EQ(clicks, 1);
}

TEST_F(JoystickTest, AnInterfaceButtonOverTheAreaTakesTheTouchWhenDrawnOnTop) {
    struct Case {
        int buttonCanvasOrder;
        bool buttonWins;
    } cases[] = {{1, true}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonCanvasOrder);
        engine::GameObject* top = MakeCanvas(c.buttonCanvasOrder);
        engine::GameObject* b = world.CreateGameObject("Button", top->GetTransform());
        auto* rect = b->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.25f, 0.25f}, {0.5f, 0.375f});  // 135..270 x 240..360 px, over kTouch
        rect->SetSizeDelta({0, 0});
        b->AddComponent<engine::Image>();
        int clicks = 0;
        b->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
        // The fixture's counter outlives an iteration, so it starts again for each case.
        touched = 0;

        Down(kTouch);
        EXPECT_EQ(joystick->IsJoysticActive(), !c.buttonWins);
        Up(kTouch);
        EXPECT_EQ(clicks, c.buttonWins ? 1 : 0);
        EXPECT_EQ(touched, c.buttonWins ? 0 : 1);
        ExpectIdle();
        // The first button would otherwise still lie on top in the second case. Its listener also
        // refers to clicks, which ends with this iteration.
        world.DestroyImmediate(top);
    }
}

// A stick switched off in mid-drag must not keep reporting its last direction, so ExpectIdle
// follows the static call without a world step in between.
TEST_F(JoystickTest, DisablingWhileTheFingerIsDownZeroesTheInputAtOnce) {
    Down(kTouch);
    Move(kTouch + Vector2{200, 0});
    EXPECT_VEC2(joystick->Input(), 1, 0);

    FloatingJoystick::DisableJoystick();
    EXPECT_FALSE(joystick->GetGameObject()->ActiveSelf());
    ExpectIdle();
    Move(kTouch + Vector2{0, 200});  // the finger goes on: nothing listens
    Up(kTouch + Vector2{0, 200});
    ExpectIdle();

    FloatingJoystick::EnableJoystick();
    EXPECT_TRUE(joystick->GetGameObject()->ActiveSelf());
    Down(kTouch);
    Move(kTouch + Vector2{0, -200});
    EXPECT_VEC2(joystick->Input(), 0, -1);
    // Resets while the finger is still down; the later Up only ends the injected pointer.
    FloatingJoystick::HideAndReset();
    ExpectIdle();
    Up(kTouch);

    // Sets the input without any touch. Input() has two axes, so the 9 in z does not show.
    FloatingJoystick::SetCustomInput({0.3f, 0.4f, 9.0f});
    EXPECT_VEC2(joystick->Input(), 0.3f, 0.4f);
}

TEST(JoystickWithoutCanvas, ReportsTheMissingCanvas) {
    engine::World world;
    // Capturing begins before the stick exists, so that the message from its set-up is caught.
    engine::LogCapture capture;
    engine::GameObject* g = world.CreateGameObject("Joystick");
    g->AddComponent<engine::RectTransform>();
    auto* stick = g->AddComponent<Joystick>();
    world.Step(kDt);
    EXPECT_TRUE(capture.Contains("The Joystick is not placed inside a canvas"));
    // This world has no event system, so the handlers are called directly with a hand-made event.
    engine::PointerEventData data;
    data.position = {10, 10};
    stick->OnPointerDown(data);  // no ring: nothing to measure, nothing breaks
    stick->OnDrag(data);
    EXPECT_VEC2(stick->Input(), 0, 0);
    EXPECT_VEC2(stick->ScreenPointToAnchoredPosition({10, 10}), 0, 0);
}

}  // namespace
