/*
 * Checks two small interface helpers: one anchors panels to the screen's safe area, the other
 * scales a widget in and out with a short overshoot. The safe area part changes the static screen
 * values, calls Refresh() and compares anchors, including the cases where nothing may be touched.
 * The scaling part advances the world in fixed steps and reads the scale at the turning points of
 * the animation. The fixture supplies the tween component that these animations need and resets
 * tween and screen state around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/tween/Tween.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/UIScalableObject.h"

using namespace Brightwell;
using engine::Vector2;
using engine::Vector3;

namespace {

class UIPageWidgetsTest : public ::testing::Test {
protected:
    UIPageWidgetsTest() {
        engine::Screen::Reset();
        Tween::ResetState();
        // Has to exist before a widget starts an animation, and stepping the world then moves the
        // running tweens forward.
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(30, 5, 5, false);
    }
    ~UIPageWidgetsTest() override {
        Tween::ResetState();
        engine::Screen::Reset();
    }

    engine::RectTransform* NewRect(const char* name) {
        return world.CreateGameObject(name)->AddComponent<engine::RectTransform>();
    }

    engine::World world;
};

// The tolerance allows the rounded values in the tables, such as 0.0333 for 80 / 2400.
void ExpectAnchors(const engine::RectTransform* r, Vector2 min, Vector2 max) {
    EXPECT_NEAR(r->AnchorMin().x, min.x, 1e-4f);
    EXPECT_NEAR(r->AnchorMin().y, min.y, 1e-4f);
    EXPECT_NEAR(r->AnchorMax().x, max.x, 1e-4f);
    EXPECT_NEAR(r->AnchorMax().y, max.y, 1e-4f);
}

TEST_F(UIPageWidgetsTest, SafeAreaAnchorsThePanelsToTheConformingSides) {
    struct Row {
        const char* name;
        engine::Rect area;
        bool conformX, conformY;
        Vector2 min, max;
    };
    const Row rows[] = {
        {"notch at the top, height only", {0, 80, 1080, 2200}, false, true, {0, 0.0333f}, {1, 0.95f}},
        {"side cut ignored", {40, 80, 1000, 2200}, false, true, {0, 0.0333f}, {1, 0.95f}},
        {"side cut kept", {40, 80, 1000, 2200}, true, true, {0.037f, 0.0333f}, {0.963f, 0.95f}},
        {"nothing conforms", {40, 80, 1000, 2200}, false, false, {0, 0}, {1, 1}},
    };
    engine::Screen::SetSize(1080, 2400);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Screen::SetSafeArea(row.area);
        // A new component for each row, because Refresh() skips a screen it has already fitted and
        // three rows share the same area.
        auto* fit = world.CreateGameObject("SafeArea")->AddComponent<SafeArea>();
        engine::RectTransform* a = NewRect("A");
        engine::RectTransform* b = NewRect("B");
        // The null between the two panels must be skipped without keeping B from being fitted.
        fit->panels = {a, nullptr, b};
        fit->ConformX = row.conformX;
        fit->ConformY = row.conformY;
        fit->Refresh();
        ExpectAnchors(a, row.min, row.max);
        ExpectAnchors(b, row.min, row.max);
        EXPECT_EQ(fit->LastSafeArea(), row.area);
        EXPECT_EQ(fit->LastScreenSize(), (Vector2Int{1080, 2400}));
        EXPECT_EQ(fit->LastOrientation(), engine::ScreenOrientation::Portrait);
    }
}

TEST_F(UIPageWidgetsTest, SafeAreaRefitsOnlyWhenTheScreenChangedAndNeverBelowZero) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 80, 1080, 2200});
    auto* fit = world.CreateGameObject("SafeArea")->AddComponent<SafeArea>();
    engine::RectTransform* panel = NewRect("Panel");
    fit->panels = {panel};
    // Creating the component fits nothing.
    panel->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
    world.Step(0.02f);
    ExpectAnchors(panel, {0.1f, 0.1f}, {0.9f, 0.9f});

    // This first call fits the panel and remembers the screen, which is what lets the second call
    // leave the panel alone.
    fit->Refresh();
    panel->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});  // someone else moves it
    fit->Refresh();                                 // same screen: left alone
    ExpectAnchors(panel, {0.2f, 0.2f}, {0.8f, 0.8f});

    engine::Screen::SetSize(2400, 1080);  // turned: the safe area stays, the screen changed
    fit->Refresh();
    // The old area is divided by the new size, so the right edge is 1080 / 2400 = 0.45 and the top
    // is 2280 / 1080 = 2.11. Values above 1 are not cut off.
    ExpectAnchors(panel, {0, 80.0f / 1080.0f}, {1080.0f / 2400.0f, 2280.0f / 1080.0f});
    EXPECT_EQ(fit->LastOrientation(), engine::ScreenOrientation::LandscapeLeft);

    // An area reaching left of the screen fits nothing.
    panel->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    engine::Screen::SetSafeArea({-10, 0, 2400, 1080});
    fit->Refresh();
    ExpectAnchors(panel, {0.2f, 0.2f}, {0.8f, 0.8f});
    // The rejected area is remembered all the same, so it counts as seen.
    EXPECT_EQ(fit->LastSafeArea(), (engine::Rect{-10, 0, 2400, 1080}));
}

// The rise takes 32 of the 50 steps, 0.352 of the 0.55 seconds, and settling back to 1 takes the
// other 18.
TEST_F(UIPageWidgetsTest, ShowOvershootsThenSettlesOnTheDurationSplit) {
    UIScalableObject widget;
    widget.rect = NewRect("Close");
    engine::Transform* t = widget.RectTransform()->GetTransform();
    ASSERT_EQ(widget.ShowHideDuration(), 0.55f);

    widget.Show(false, 1.1f);
    EXPECT_EQ(t->LocalScale(), Vector3::Zero());
    const float dt = 0.011f;  // 32 steps to the peak, 50 to the end
    world.StepFrames(16, dt);
    const float rising = t->LocalScale().x;
    // CubicOut at half time gives 1 - 0.5 * 0.5 * 0.5 = 0.875, and 0.875 * 1.1 is about 0.96.
    EXPECT_GT(rising, 0.9f);  // CubicOut is most of the way there half-way
    EXPECT_LT(rising, 1.1f);
    world.StepFrames(16, dt);
    EXPECT_NEAR(t->LocalScale().x, 1.1f, 1e-3f);
    world.StepFrames(18, dt);
    EXPECT_NEAR(t->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(t->LocalScale().x, t->LocalScale().z);
    world.Step(dt);
    EXPECT_FALSE(widget.ShowHideCase()->isActive);
}

// The split is the reverse of showing: 18 steps up to the swell, then 32 down to zero.
TEST_F(UIPageWidgetsTest, HideSwellsThenShrinksAndCallsBackOnce) {
    UIScalableObject widget;
    widget.rect = NewRect("Close");
    engine::Transform* t = widget.RectTransform()->GetTransform();
    int calls = 0;
    widget.Hide(false, 1.1f, [&] { ++calls; });
    const float dt = 0.011f;  // 18 steps to the swell, 50 to the end
    world.StepFrames(18, dt);
    EXPECT_NEAR(t->LocalScale().x, 1.1f, 1e-3f);
    EXPECT_EQ(calls, 0);
    // One step more than the 32 that remain, which leaves room for the end of the tween and its
    // callback.
    world.StepFrames(33, dt);
    EXPECT_EQ(t->LocalScale(), Vector3::Zero());
    EXPECT_EQ(calls, 1);
}

TEST_F(UIPageWidgetsTest, ImmediateShowAndHideSetTheScaleAtOnceAndReplaceARunningPop) {
    UIScalableObject widget;
    widget.rect = NewRect("Close");
    engine::Transform* t = widget.RectTransform()->GetTransform();
    int calls = 0;
    widget.Hide(false, 1.1f, [&] { ++calls; });
    world.StepFrames(5, 0.011f);
    widget.Show(true);
    EXPECT_EQ(t->LocalScale(), Vector3::One());
    // These steps last 0.66 seconds, longer than the whole hide, so a surviving callback would
    // have fired by now.
    world.StepFrames(60, 0.011f);  // the replaced hide neither scales nor calls back
    EXPECT_EQ(t->LocalScale(), Vector3::One());
    EXPECT_EQ(calls, 0);

    widget.Hide(true, 1.1f, [&] { ++calls; });
    EXPECT_EQ(t->LocalScale(), Vector3::Zero());
    EXPECT_EQ(calls, 1);

    // Without a rectangle nothing scales, and a hide still completes for its caller.
    UIScalableObject empty;
    empty.Show(false);
    // No world step follows, so the callback has to come from within this call.
    empty.Hide(false, 1.1f, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

}  // namespace
