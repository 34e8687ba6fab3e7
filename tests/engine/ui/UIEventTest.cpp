/*
 * Drives the interface with injected pointer input and checks who receives it: a widget, or the
 * world listeners when no widget is hit. Tests build canvases and panels from anchors, queue
 * pointer events through Input and step a world, whose EventSystem hit-tests them and calls the
 * handlers; the last test calls UISystem::Raycast directly instead. Input, Screen and the world
 * listeners are shared by the whole process, so the fixture resets them around each test.
 * Positions are in pixels of a 540 x 960 screen with y growing upwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Stands in for the joystick's touch area: it records what reaches it.
class TouchArea final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    // Kept in order of arrival, so tests can check the sequence as well as the number of events.
    std::vector<std::string> log;
};

// Runs whatever the test gives it when pressed.
class PressHook final : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override {
        if (onDown) onDown();
    }
    // Runs in the middle of event handling, so it can change the scene before a release queued in
    // the same frame is processed.
    std::function<void()> onDown;
};

class UIEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Events or listeners left by an earlier test would otherwise be delivered to this one.
        Input::Reset();
        EventSystem::ClearWorldPointerListeners();
        Screen::SetSize(540, 960);
        world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        // The callback captures the fixture, so TearDown must remove it before the fixture is
        // destroyed.
        worldListener =
            EventSystem::AddWorldPointerListener([this](EventSystem::WorldPointerPhase p, const PointerEventData&) {
                worldLog.push_back(EnumToString(p));
            });
    }
    void TearDown() override {
        EventSystem::ClearWorldPointerListeners();
        Screen::Reset();
    }

    // Canvases with equal sorting orders stack by creation, the later one on top.
    GameObject* MakeCanvas(int sortingOrder) {
        GameObject* g = world.CreateGameObject("Canvas");
        g->AddComponent<RectTransform>();
        g->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        g->AddComponent<GraphicRaycaster>();
        return g;
    }
    // An image covering part of the parent, by anchors.
    GameObject* MakePanel(GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, const char* name) {
        GameObject* g = world.CreateGameObject(name, parent->GetTransform());
        auto* r = g->AddComponent<RectTransform>();
        r->SetAnchors(anchorMin, anchorMax);
        // With no size delta the rectangle lies exactly between its anchors: (0, 0) to (1, 0.5) of
        // the full screen is 540 x 480 pixels.
        r->SetSizeDelta({0, 0});
        g->AddComponent<Image>()->SetColor({1, 1, 1, 0});  // invisible still takes touches
        return g;
    }
    // Fills the lower half of the canvas, y 0 to 480, and so lies beneath the button as well.
    TouchArea* MakeJoystickArea(GameObject* canvas) {
        return MakePanel(canvas, {0, 0}, {1, 0.5f}, "JoystickArea")->AddComponent<TouchArea>();
    }
    // The listener keeps the pointer to the counter, which must therefore outlive every click on
    // the button. The pixel range below holds for a parent that fills the screen.
    Button* MakeButton(GameObject* parent, int* clicks) {
        GameObject* g = MakePanel(parent, {0.4f, 0.1f}, {0.6f, 0.2f}, "Button");  // x 216..324, y 96..192
        auto* b = g->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Press and release fall in separate frames here; tests that need both in one frame inject
    // them by hand.
    void Tap(Vector2 p) {
        Input::InjectPointerDown(p);
        world.Step(kDt);
        Input::InjectPointerUp(p);
        world.Step(kDt);
    }

    World world;
    int worldListener = 0;
    std::vector<std::string> worldLog;
};

// This point is inside both the button and the joystick area, the next only in the area, and the
// last above both. Moving the panels in the helpers means checking these again.
const Vector2 kOnButton{270, 150};
const Vector2 kOnArea{100, 300};
const Vector2 kUpperHalf{270, 700};

TEST_F(UIEventTest, AButtonOverTheJoystickAreaTakesTheTouch) {
    GameObject* canvas = MakeCanvas(0);
    TouchArea* area = MakeJoystickArea(canvas);
    int clicks = 0;
    MakeButton(canvas, &clicks);  // a later sibling: drawn, and hit, on top

    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(area->log.empty());

    // Three events go into one frame, and the area must still get each of them, in the order they
    // were injected.
    Input::InjectPointerDown(kOnArea);
    Input::InjectPointerMove(kOnArea + Vector2{40, 0});
    Input::InjectPointerUp(kOnArea + Vector2{40, 0});
    world.Step(kDt);
    EXPECT_EQ(area->log, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(clicks, 1);
    // The interface took both touches so far, so none may have leaked to the world.
    EXPECT_TRUE(worldLog.empty());

    Tap(kUpperHalf);  // nothing of the interface there: the world gets it
    EXPECT_EQ(worldLog, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(UIEventTest, SortingOrderBeatsHierarchyOrder) {
    // The area always sits on the canvas created first. At equal orders the button wins by coming
    // later; at 1 against 0 the area wins in spite of that.
    struct Case {
        int areaOrder, buttonOrder;
        bool buttonWins;
    } cases[] = {{0, 0, true}, {1, 0, false}, {-1, 0, true}, {0, 5, true}};
    for (const Case& c : cases) {
        World w;  // fresh each time; the fixture's event system is not in it
        w.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        auto canvas = [&](int order) {
            GameObject* g = w.CreateGameObject("Canvas");
            g->AddComponent<RectTransform>();
            g->AddComponent<Canvas>()->SetSortingOrder(order);
            g->AddComponent<GraphicRaycaster>();
            return g;
        };
        GameObject* areaCanvas = canvas(c.areaOrder);
        GameObject* buttonCanvas = canvas(c.buttonOrder);  // created later: on top when tied
        auto panel = [&](GameObject* parent, Vector2 lo, Vector2 hi) {
            GameObject* g = w.CreateGameObject("Panel", parent->GetTransform());
            auto* r = g->AddComponent<RectTransform>();
            r->SetAnchors(lo, hi);
            r->SetSizeDelta({});
            g->AddComponent<Image>();
            return g;
        };
        TouchArea* area = panel(areaCanvas, {0, 0}, {1, 0.5f})->AddComponent<TouchArea>();
        int clicks = 0;
        panel(buttonCanvas, {0.4f, 0.1f}, {0.6f, 0.2f})->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        // Input is global, so this world picks the event up when stepped; the fixture's own world
        // is not stepped in this test.
        Input::InjectPointerDown(kOnButton);
        w.Step(kDt);
        Input::InjectPointerUp(kOnButton);
        w.Step(kDt);
        EXPECT_EQ(clicks, c.buttonWins ? 1 : 0) << c.areaOrder << " vs " << c.buttonOrder;
        // Checks the other side as well: the touch goes to exactly one of the two, never to both
        // or neither.
        EXPECT_EQ(area->log.empty(), c.buttonWins) << c.areaOrder << " vs " << c.buttonOrder;
    }
}

TEST_F(UIEventTest, ACanvasGroupThatDoesNotBlockLetsTheTouchThroughToTheWorld) {
    GameObject* canvas = MakeCanvas(0);
    GameObject* overlay = MakePanel(canvas, {0, 0}, {1, 1}, "Overlay");
    // The group is on the button's parent, so its settings have to reach the button through the
    // hierarchy.
    auto* group = overlay->AddComponent<CanvasGroup>();
    int clicks = 0;
    MakeButton(overlay, &clicks);

    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(worldLog.empty());

    // From here neither the overlay nor the button inside it stops a touch, though both are still
    // there.
    group->SetBlocksRaycasts(false);
    Input::InjectPointerDown(kOnButton);
    Input::InjectPointerMove(kOnButton + Vector2{0, 50});
    world.Step(kDt);
    // Asked between press and release, while the pointer is still held down.
    EXPECT_TRUE(EventSystem::Current()->PressIsOnWorld());
    Input::InjectPointerUp(kOnButton + Vector2{0, 50});
    world.Step(kDt);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldLog, (std::vector<std::string>{"Down", "Drag", "Up"}));

    // A canvas without an enabled raycaster takes no touches either.
    group->SetBlocksRaycasts(true);
    // Blocking was switched back on just before, so the missing raycaster is the only reason left
    // for the touch to pass through.
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    // The three entries from the drag above plus Down and Up from this tap.
    EXPECT_EQ(worldLog.size(), 5u);
}

TEST_F(UIEventTest, WhatAPressChangesAboutTheCanvasesTheReleaseInTheSameFrameSees) {
    // Down and up arrive in one frame: the press's handler changes the canvases, and the
    // release's hit test must find them as they are now, not as the frame's layout pass did.
    enum class Change { None, ShowCover, RaiseCover, CoverGainsRaycaster, HideUnderDisabledCanvas };
    struct Case {
        Change change;
        const char* releaseHits;  // the object under the release, or "" for none
    } cases[] = {
        {Change::None, "Pressed"},
        {Change::ShowCover, "Cover"},
        {Change::RaiseCover, "Cover"},
        {Change::CoverGainsRaycaster, "Cover"},
        {Change::HideUnderDisabledCanvas, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        World w;
        w.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        // A canvas with one image over the whole screen, named as the canvas.
        auto canvas = [&](const char* name, int order) {
            // Canvas and panel share a name so that the result can be compared by name, although
            // it is the panel's image that gets hit.
            GameObject* g = w.CreateGameObject(name);
            auto* gr = g->AddComponent<RectTransform>();  // still the whole screen when nested
            gr->SetAnchors({0, 0}, {1, 1});
            gr->SetSizeDelta({0, 0});
            g->AddComponent<Canvas>()->SetSortingOrder(order);
            g->AddComponent<GraphicRaycaster>();
            GameObject* panel = w.CreateGameObject(name, g->GetTransform());
            auto* r = panel->AddComponent<RectTransform>();
            r->SetAnchors({0, 0}, {1, 1});
            r->SetSizeDelta({0, 0});
            panel->AddComponent<Image>();
            return g;
        };
        GameObject* pressed = canvas("Pressed", 0);
        // Under the pressed canvas, or over it but not yet showing or taking touches.
        GameObject* cover = canvas("Cover", c.change == Change::None || c.change == Change::RaiseCover ? -1 : 1);
        // The cover must not take the press itself. It starts below at order -1, or above at order
        // 1 with one thing switched off here: its canvas, its raycaster or the whole object. In
        // the last case it stays inactive, so nothing is left to hit once the pressed canvas is
        // hidden.
        if (c.change == Change::ShowCover) cover->GetComponent<Canvas>()->SetEnabled(false);
        if (c.change == Change::CoverGainsRaycaster) cover->GetComponent<GraphicRaycaster>()->SetEnabled(false);
        if (c.change == Change::HideUnderDisabledCanvas) cover->SetActive(false);
        GameObject* off = w.CreateGameObject("Off");
        off->AddComponent<RectTransform>();
        off->AddComponent<Canvas>()->SetEnabled(false);
        // The hook goes on the child panel, because the image is what the press hits, not the
        // canvas object.
        auto* hook = pressed->GetTransform()->GetChild(0)->GetGameObject()->AddComponent<PressHook>();
        hook->onDown = [&] {
            switch (c.change) {
                case Change::None: break;
                case Change::ShowCover: cover->GetComponent<Canvas>()->SetEnabled(true); break;
                case Change::RaiseCover: cover->GetComponent<Canvas>()->SetSortingOrder(1); break;
                case Change::CoverGainsRaycaster: cover->GetComponent<GraphicRaycaster>()->SetEnabled(true); break;
                case Change::HideUnderDisabledCanvas:
                    // The moved canvas stays enabled itself; the disabled canvas above it is what
                    // must hide it.
                    pressed->GetTransform()->SetParent(off->GetTransform(), false);
                    break;
            }
        };
        // Lays out the starting state before any input, so the next frame's press meets a settled
        // scene.
        w.Step(kDt);
        Input::InjectPointerDown(kOnButton);
        Input::InjectPointerUp(kOnButton);
        w.Step(kDt);
        const PointerEventData& pointer = EventSystem::Current()->Pointer();
        // Confirms that the press reached the hook's object. Otherwise the change would not have
        // been made and the release check would mean nothing.
        ASSERT_EQ(pointer.pointerPressRaycast.gameObject.Get(), hook->GetGameObject());
        GameObject* hit = pointer.pointerCurrentRaycast.gameObject.Get();
        // A missing object is turned into an empty name, to match the entry of the case that
        // expects no hit.
        EXPECT_EQ(hit ? hit->Name() : std::string(), c.releaseHits);
    }
}

TEST_F(UIEventTest, AClickNeedsTheReleaseOverTheSameButton) {
    GameObject* canvas = MakeCanvas(0);
    int clicks = 0;
    Button* button = MakeButton(canvas, &clicks);

    Input::InjectPointerDown(kOnButton);
    world.Step(kDt);
    EXPECT_EQ(button->CurrentState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(clicks, 0);  // not on the press
    // Far above the button, whose top edge is at y 192, while the pointer is still held.
    Input::InjectPointerMove({270, 600});
    world.Step(kDt);
    Input::InjectPointerUp({270, 600});  // released elsewhere
    world.Step(kDt);
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(button->CurrentState(), Selectable::SelectionState::Pressed);

    // This test has no joystick area, so the press lands on the world. It accounts for the only
    // Down and Up in the log checked at the end.
    Input::InjectPointerDown(kOnArea);  // pressed elsewhere, released on the button
    Input::InjectPointerUp(kOnButton);
    world.Step(kDt);
    EXPECT_EQ(clicks, 0);

    Input::InjectPointerDown(kOnButton);  // wobbling inside the button still clicks
    // Ends at (290, 160), still within x 216 to 324 and y 96 to 192.
    Input::InjectPointerMove(kOnButton + Vector2{20, 10});
    Input::InjectPointerUp(kOnButton + Vector2{20, 10});
    world.Step(kDt);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    // The button's own flag is restored first, so the Disabled state below can only come from the
    // group on the canvas.
    button->SetInteractable(true);
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), Selectable::SelectionState::Disabled);
    // Only the press beside the button reached the world: a disabled button still covers it.
    EXPECT_EQ(worldLog, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(UIEventTest, TogglesFlipOnClickAndShowTheirCheckMark) {
    GameObject* canvas = MakeCanvas(0);
    int clicks = 0;
    Button* b = MakeButton(canvas, &clicks);
    GameObject* g = b->GetGameObject();
    // Only the button's panel is wanted here. Switching the button off leaves the toggle as the
    // one component on the object that answers the click.
    b->SetEnabled(false);
    auto* toggle = g->AddComponent<Toggle>();
    GameObject* check = MakePanel(g, {0, 0}, {1, 1}, "Check");
    // The check mark covers the whole toggle and would otherwise be hit in its place.
    check->GetComponent<Image>()->SetRaycastTarget(false);
    toggle->SetCheckGraphic(check->GetComponent<Image>());
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Tap(kOnButton);
    Tap(kOnButton);
    // The toggle starts switched on, so the first tap reports false and the second true.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // Changes the value without calling the listener, yet the check mark must still follow: its
    // tint goes to alpha 0.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(check->GetComponent<Image>()->Tint().a, 0.0f);
}

TEST_F(UIEventTest, SlidersFollowThePressAndTheDrag) {
    GameObject* canvas = MakeCanvas(0);
    GameObject* bar = MakePanel(canvas, {0.1f, 0.5f}, {0.9f, 0.55f}, "Bar");  // x 54..486
    GameObject* area = MakePanel(bar, {0, 0}, {1, 1}, "FillArea");
    // The fill area and the fill both lie over the bar. With their raycast targets off, the bar,
    // which carries the slider, is what gets hit.
    area->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* fill = MakePanel(area, {0, 0}, {1, 1}, "Fill");
    fill->GetComponent<Image>()->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // That is x 166.32, or 26 percent along the bar's 432 pixels, which on the range 0 to 10 gives
    // 2.6. The y of 490 is inside the bar's 480 to 528.
    Input::InjectPointerDown({54 + 432 * 0.26f, 490});
    world.Step(kDt);
    EXPECT_EQ(slider->Value(), 3);  // 2.6 rounded
    // The fill follows the rounded value, 3 / 10 = 0.3, not the pointer's 0.26.
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->AnchorMax().x, 0.3f, 1e-6f);
    Input::InjectPointerMove({2000, 490});  // past the end: clamped; no threshold for sliders
    world.Step(kDt);
    Input::InjectPointerUp({2000, 490});
    world.Step(kDt);
    EXPECT_EQ(slider->Value(), 10);
    // One entry for the press and one for the drag: releasing at the same place changes nothing
    // and so reports nothing.
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    // Values set from code are clamped to the range as well, so -5 ends up at 0.
    slider->SetValue(-5);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
}

}  // namespace

// A hit test looks only where a raycaster can be met: raycasters switched on late, switched
// off and on again, on a canvas nested below one without any, and masks that cut the point off.
TEST_F(UIEventTest, HitTestsFindWhatTheRaycastersAndMasksLetThrough) {
    struct Case {
        const char* name;
        bool outerRaycaster;  // on the outer canvas
        bool nestedCanvas;    // the panel sits in a canvas of its own below the outer one
        bool nestedRaycaster;
        bool offAndOnAgain;  // the raycaster that counts is switched off, hit-tested, then on
        bool masked;         // a mask over the left half lies above the panel
        bool hit;
    };
    const Case cases[] = {
        {"outer raycaster", true, false, false, false, false, true},
        {"no raycaster at all", false, false, false, false, false, false},
        {"raycaster on the nested canvas only", false, true, true, false, false, true},
        {"nested canvas without one below an outer one", true, true, false, false, false, false},
        {"nested raycaster off and on again", false, true, true, true, false, true},
        {"outer raycaster off and on again", true, false, false, true, false, true},
        {"masked away", true, false, false, false, true, false},
    };
    // The mask covers x 0 to 270, so this point lies outside it but inside the panel.
    const Vector2 point{400, 480};  // right half of the 540 x 960 screen
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* outer = w.CreateGameObject("Outer");
        outer->AddComponent<RectTransform>();
        outer->AddComponent<Canvas>();
        // Remembers the raycaster that decides the result, so that it can be switched off later. A
        // nested canvas with a raycaster of its own replaces it below.
        GraphicRaycaster* counts = c.outerRaycaster ? outer->AddComponent<GraphicRaycaster>() : nullptr;
        GameObject* parent = outer;
        if (c.masked) {
            parent = w.CreateGameObject("Mask", parent->GetTransform());
            auto* r = parent->AddComponent<RectTransform>();
            r->SetAnchors({0, 0}, {0.5f, 1});
            r->SetSizeDelta({0, 0});
            parent->AddComponent<RectMask2D>();
            GameObject* full = w.CreateGameObject("Full", parent->GetTransform());
            auto* fr = full->AddComponent<RectTransform>();
            // The parent is the mask, 270 pixels wide, so an anchor of 2 reaches x 540. The panel
            // below therefore covers the point, and only the mask can reject it.
            fr->SetAnchors({0, 0}, {2, 1});  // back over the whole screen
            fr->SetSizeDelta({0, 0});
            parent = full;
        }
        if (c.nestedCanvas) {
            GameObject* nested = w.CreateGameObject("Nested", parent->GetTransform());
            auto* r = nested->AddComponent<RectTransform>();
            r->SetAnchors({0, 0}, {1, 1});
            r->SetSizeDelta({0, 0});
            nested->AddComponent<Canvas>();
            if (c.nestedRaycaster) counts = nested->AddComponent<GraphicRaycaster>();
            // The panel now belongs to the nested canvas. A raycaster on the outer canvas does not
            // serve it, which is why that case expects no hit.
            parent = nested;
        }
        GameObject* panel = w.CreateGameObject("Panel", parent->GetTransform());
        auto* pr = panel->AddComponent<RectTransform>();
        pr->SetAnchors({0, 0}, {1, 1});
        pr->SetSizeDelta({0, 0});
        panel->AddComponent<Image>();
        // Runs layout once so the rectangles are in place; this world has no event system, and the
        // hit test is called directly.
        w.Step(kDt);
        std::vector<RaycastResult> hits;
        if (c.offAndOnAgain) {
            ASSERT_NE(counts, nullptr);
            counts->SetEnabled(false);
            // Testing while the raycaster is off matters: if this call remembered that there was
            // nothing to find, the one after switching it on would wrongly miss.
            UISystem::Raycast(w, point, hits);
            EXPECT_TRUE(hits.empty()) << "hit with its raycaster off";
            counts->SetEnabled(true);
        }
        UISystem::Raycast(w, point, hits);
        // The first entry is the topmost hit and must be the panel; an empty list counts as a miss
        // and is checked before front is used.
        EXPECT_EQ(!hits.empty() && hits.front().gameObject.Get() == panel, c.hit);
    }
}
