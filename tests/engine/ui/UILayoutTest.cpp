/*
 * Checks where UI rectangles end up: how anchors, pivot, size and scale become screen pixels or
 * world corners, how the canvas scale follows the screen, and how layout groups place their
 * children. A test builds a small tree under a canvas and compares rectangles read back from it
 * with figures worked out by hand. Anchor and scale results are read straight after the setters,
 * while tests with layout groups or fitters call UISystem::UpdateLayout first and then read.
 * Screen size is shared static state, so the fixture sets it before each test and resets it
 * afterwards. Sizes and positions are set in canvas units, whereas ScreenRect is in pixels with a
 * bottom-left origin.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Plain aggregate, filled by position in the case tables, so the member order matters. Scale comes
// last and has a default, which lets most cases stop after size; an empty brace for position means
// zero.
struct RectSetup {
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector3 scale{1, 1, 1};
};

class UILayoutTest : public ::testing::Test {
protected:
    // 1080 x 1920 is exactly twice the 540 x 960 reference in both directions, so the scale is 2
    // however the scaler weighs width against height. Changing either size invalidates the pixel
    // figures in most tests.
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::Reset(); }

    // A screen-space canvas authored for 540 x 960: on the 1080 x 1920 screen one unit is two pixels.
    GameObject* MakeCanvas() {
        GameObject* g = world.CreateGameObject("Canvas");
        // The canvas gets no size of its own, yet children stretched over it are expected to cover
        // the screen, so its rectangle has to come from Screen and the scale.
        g->AddComponent<RectTransform>();
        g->AddComponent<Canvas>();
        auto* scaler = g->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({540, 960});
        return g;
    }
    // Builds a child from a setup and returns its RectTransform. Siblings made under one parent do
    // not move each other unless that parent has a layout group, so a test can put many on one
    // canvas.
    RectTransform* MakeRect(GameObject* parent, const RectSetup& s, std::string name = "Rect") {
        GameObject* g = world.CreateGameObject(std::move(name), parent->GetTransform());
        auto* r = g->AddComponent<RectTransform>();
        r->SetAnchors(s.anchorMin, s.anchorMax);
        r->SetPivot(s.pivot);
        r->SetAnchoredPosition(s.position);
        r->SetSizeDelta(s.size);
        // Scale is set on the object's transform and is separate from size: it multiplies the
        // finished rectangle about the pivot.
        g->GetTransform()->SetLocalScale(s.scale);
        return r;
    }

    // GoogleTest constructs a new fixture for each test, so objects from one test are not present
    // in the next.
    World world;
};

// Compares within a thousandth, since the values pass through several float multiplications. The
// label tells table cases apart, and non-fatal checks let one failure report every side that is
// off.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// For "stretched, moved", the parent is 540 x 960 units and a size of (-40, -20) shrinks it to 500
// x 940, leaving margins of 20 and 10. The position (10, -5) moves the corner to (30, 5), which
// doubles to pixels (60, 10). For "top-left corner", the pivot sits at (10, 940) and the box hangs
// 50 below it, so its bottom is 890 units, or 1780 pixels.
TEST_F(UILayoutTest, AnchorsPivotAndPositionGiveTheScreenRectangle) {
    struct Case {
        const char* name;
        RectSetup setup;
        Rect screen;  // pixels, bottom-left origin
    } cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {440, 910, 200, 100}},
        {"stretched over the parent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1080, 1920}},
        {"stretched with insets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}}, {40, 20, 1000, 1880}},
        {"stretched, moved", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -5}, {-40, -20}}, {60, 10, 1000, 1880}},
        {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}}, {20, 1780, 200, 100}},
        {"bottom-right corner", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}}, {860, 20, 200, 100}},
        {"pivot away from the anchor", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}}, {540, 960, 200, 100}},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}}, {0, 1760, 1080, 160}},
        {"scaled about its pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {0.5f, 2, 1}},
         {540, 960, 100, 200}},
    };
    GameObject* canvas = MakeCanvas();
    for (const Case& c : cases) ExpectRect(MakeRect(canvas, c.setup, c.name)->ScreenRect(), c.screen, c.name);
}

TEST_F(UILayoutTest, ChildrenLayOutInsideTheirParentsRectangle) {
    GameObject* canvas = MakeCanvas();
    // A 200 x 200 unit panel in the top-left corner, then a child over its lower half with a
    // 10-unit margin, then a grandchild centred in that.
    RectTransform* panel = MakeRect(canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 200}});
    // The anchors span 200 x 100 units and the negative size takes 20 off each direction, leaving
    // 180 x 80 with 10 on each side. The panel's bottom is at 760 units, so this one starts at
    // (10, 770), or pixels (20, 1540).
    RectTransform* lower = MakeRect(panel->GetGameObject(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    // The parent's centre is (100, 810) units; 5 to the right and half of 10 back gives a corner
    // at (100, 805), or pixels (200, 1610).
    RectTransform* dot = MakeRect(lower->GetGameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 0}, {10, 10}});
    ExpectRect(panel->ScreenRect(), {0, 1520, 400, 400}, "panel");
    ExpectRect(lower->ScreenRect(), {20, 1540, 360, 160}, "lower half");
    ExpectRect(dot->ScreenRect(), {200, 1610, 20, 20}, "dot");
    // Size is in canvas units, 200 - 20, and not the 360 pixels that ScreenRect reports.
    EXPECT_NEAR(lower->Size().x, 180, 1e-4f);
    // Moving the parent moves the whole chain.
    panel->SetAnchoredPosition({50, 0});
    // 50 units are 100 pixels, so x goes from 200 to 300. No layout pass runs in between: a plain
    // rectangle must follow its parent as soon as it is read.
    ExpectRect(dot->ScreenRect(), {300, 1610, 20, 20}, "dot after the panel moved");
}

// The two ratios are blended as logarithms, so a match of 0.5 gives their geometric mean, 1.8856.
// A plain average would give 1.8889, which the 1e-4 tolerance rejects. Expand takes the smaller
// ratio and Shrink the larger.
TEST_F(UILayoutTest, ScalerMatchesWidthOrHeightLogarithmically) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
    } cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},            // 1080 / 540
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1920.0f / 1080},  // 1920 / 1080
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.885618f},       // sqrt(2 * 1.778)
        {CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1920.0f / 1080},
        {CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 2.0f},
    };
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    // Replaces the 540 x 960 reference so that the width and height ratios differ, 2 against
    // 1.778. With equal ratios every mode would give the same scale and the table would prove
    // nothing.
    scaler->SetReferenceResolution({540, 1080});
    RectTransform* full = MakeRect(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RectTransform* box = MakeRect(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    for (const Case& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f) << c.match;
        EXPECT_NEAR(box->ScreenRect().width, 100 * c.scale, 1e-3f) << c.match;
        // Whatever the scale, a stretched element still covers the screen exactly.
        ExpectRect(full->ScreenRect(), {0, 0, 1080, 1920}, "stretched");
    }
    // In this mode the factor is used as given, and neither the screen nor the reference
    // resolution plays a part.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.5f);
    scaler->SetScaleFactor(0);  // bad data: no zero scale, no division by it
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.0f);
}

// The scale is asked for on every hit test; it must follow the screen as it turns and back.
TEST_F(UILayoutTest, TheScaleFollowsTheScreenAsItChanges) {
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->SetMatchWidthOrHeight(0.5f);
    // 1920 x 1080 gives ratios of 3.556 and 1.125, whose product is 4, so turning the screen keeps
    // the scale at 2. 1620 x 960 gives 3 and 1, hence the root of 3. The last entry repeats the
    // first, so a scale kept from an earlier size would show.
    const struct {
        int width, height;
        float scale;  // sqrt(width ratio * height ratio) against 540 x 960
    } screens[] = {
        {1080, 1920, 2.0f}, {1920, 1080, 2.0f}, {540, 960, 1.0f}, {1620, 960, 1.7320508f}, {1080, 1920, 2.0f}};
    // Made once, before the loop, so the same element has to pick up each new scale. Nothing but
    // the screen size changes between rounds.
    RectTransform* box = MakeRect(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    for (const auto& s : screens) {
        Screen::SetSize(s.width, s.height);
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), s.scale, 1e-4f);
        EXPECT_NEAR(box->ScreenRect().width, 100 * s.scale, 1e-3f);
    }
}

// 200 x 100 units at a scale of 0.01 make a canvas 2 x 1 in the world, centred on (0, 2, 10), so
// it spans x -1..1 and y 1.5..2.5. The child is anchored to the right half, x 0..1. Corner 0 is
// the bottom-left and corner 2 the top-right.
TEST_F(UILayoutTest, WorldSpaceCanvasCornersFollowItsTransform) {
    GameObject* g = world.CreateGameObject("WorldCanvas");
    g->GetTransform()->SetPosition({0, 2, 10});
    g->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 100});
    g->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    RectTransform* right = MakeRect(g, {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Vector3 c[4];
    right->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-5f);  // bottom-left at the canvas's centre line
    EXPECT_NEAR(c[0].y, 1.5f, 1e-5f);
    EXPECT_NEAR(c[2].x, 1.0f, 1e-5f);  // top-right at the canvas's right edge
    EXPECT_NEAR(c[2].y, 2.5f, 1e-5f);
    EXPECT_NEAR(c[2].z, 10.0f, 1e-5f);
}

TEST_F(UILayoutTest, LayoutGroupsPlaceChildrenWithSpacingPaddingAndAlignment) {
    GameObject* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
    auto* h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetPadding({10, 20, 5, 5});
    h->SetSpacing(15);
    // With expansion off, the children keep their preferred sizes and the spare 160 units stay
    // empty. Alignment then decides where that space goes; here it is on the left, so the first
    // child starts at 10 + 160 = 170.
    h->SetChildForceExpandWidth(false);
    h->SetChildForceExpandHeight(false);
    h->SetChildAlignment(TextAnchor::MiddleRight);
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) {
        // The 10 x 10 size is a placeholder that the group must replace with the preferred sizes
        // below.
        kids[i] = MakeRect(row->GetGameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10}});
        auto* e = kids[i]->GetGameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(50.0f + 10.0f * static_cast<float>(i));
        e->SetPreferredHeight(40);
    }
    UISystem::UpdateLayout(world);
    // Children 50 + 60 + 70 wide with two 15-unit gaps: 210 of the 370 inside the padding,
    // pushed to the right edge (400 - 20 padding); vertically centred in 90.
    // In canvas units from the row's left edge: 170..220, 235..295, 310..380.
    float left = -200, expectX[3] = {170, 235, 310}, width[3] = {50, 60, 70};
    for (int i = 0; i < 3; ++i) {
        Rect r = kids[i]->ScreenRect();
        // The row is centred at 270 units and its left edge is 200 before that, at 70. The first
        // child is therefore at 240 units, or 480 pixels.
        EXPECT_NEAR(r.x, (540 / 2.0f + left + expectX[i]) * 2, 1e-3f) << i;
        EXPECT_NEAR(r.width, width[i] * 2, 1e-3f) << i;
        EXPECT_NEAR(r.height, 80, 1e-3f) << i;
        EXPECT_NEAR(r.y + r.height * 0.5f, 960, 1e-3f) << i;  // padding top = bottom: centred on the row
    }

    // A vertical column that expands its children to fill the height; a fitter sizes it to them.
    RectTransform* col = MakeRect(canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 300}});
    // Expansion is left at its default here, and the checks below rely on it: the children share
    // the height and fill the width despite their 1 x 1 size.
    auto* v = col->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(10);
    RectTransform* a = MakeRect(col->GetGameObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {1, 1}});
    RectTransform* b = MakeRect(col->GetGameObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {1, 1}});
    UISystem::UpdateLayout(world);
    EXPECT_NEAR(a->Size().y, 145, 1e-3f);  // (300 - 10) / 2 each
    EXPECT_NEAR(b->Size().x, 100, 1e-3f);
    // One child's height plus the gap, 145 + 10 units. Y grows upwards, so a positive difference
    // puts the earlier child on top.
    EXPECT_NEAR(a->ScreenRect().y - b->ScreenRect().y, 155 * 2, 1e-3f);  // a above b
    b->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30);
    a->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(20);
    // Expansion must go off before the elements' heights can show. The fitter then shrinks the
    // column from 300 to what its children and the gap need.
    v->SetChildForceExpandHeight(false);
    col->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    UISystem::UpdateLayout(world);
    EXPECT_NEAR(col->Size().y, 60, 1e-3f);  // 20 + 10 + 30
}

}  // namespace

// The layout pass walks only the branches that hold a layout controller: one added deep in a
// tree after a pass, or switched off and on again, still places its children.
TEST_F(UILayoutTest, ALayoutGroupAddedOrSwitchedOnLaterStillPlacesItsChildren) {
    GameObject* canvas = MakeCanvas();
    RectTransform* outer = MakeRect(canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 300}});
    RectTransform* box = MakeRect(outer->GetGameObject(), {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}}, "Box");
    RectTransform* a = MakeRect(box->GetGameObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {1, 1}}, "A");
    RectTransform* b = MakeRect(box->GetGameObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {1, 1}}, "B");
    // This pass runs while the tree holds no layout controller, so the group added next sits in a
    // branch that the pass had no reason to visit.
    UISystem::UpdateLayout(world);
    // Fatal on purpose: if the two children did not start level, a later difference in height
    // would not show that the group had placed them.
    ASSERT_EQ(a->ScreenRect().y, b->ScreenRect().y) << "nothing lays them out yet";

    auto* column = box->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(10);
    UISystem::UpdateLayout(world);
    EXPECT_NEAR(a->ScreenRect().y - b->ScreenRect().y, 155 * 2, 1e-3f) << "the group added later";

    column->SetEnabled(false);
    // Puts both children back level by hand, including the anchors and size a group may have
    // changed. If the disabled group still placed them, their heights would differ again.
    b->SetAnchors({0, 0}, {0, 0});
    b->SetAnchoredPosition({});
    b->SetSizeDelta({1, 1});
    a->SetAnchors({0, 0}, {0, 0});
    a->SetAnchoredPosition({});
    a->SetSizeDelta({1, 1});
    UISystem::UpdateLayout(world);
    EXPECT_EQ(a->ScreenRect().y, b->ScreenRect().y) << "a group switched off places nothing";
    column->SetEnabled(true);
    UISystem::UpdateLayout(world);
    EXPECT_NEAR(a->ScreenRect().y - b->ScreenRect().y, 155 * 2, 1e-3f) << "the group switched on again";
}

// What a row gives a child whose width it controls: the child's layout element when one is in
// use, else what its content asks for (here a row of its own, 30 + 5 + 40), never less than the
// minimum; laid out in either direction, each child keeps its own width.
TEST_F(UILayoutTest, AChildsWidthComesFromItsElementElseItsContentInEitherDirection) {
    // Off is an element with a preferred width that is disabled, Unset is an enabled one whose
    // preferred width is negative, and Replaced is one destroyed after a second has been added
    // beside it.
    enum class Element { None, On, Off, Unset, Replaced };
    struct Case {
        const char* name;
        Element element;
        float minWidth;  // on the element, negative: unset
        bool content;    // the child holds a row of two fixed-width children
        float want;
    };
    // The expected widths tell the sources apart: 60 from the element, 75 from the content, 90
    // from the minimum and 45 from the replacement.
    const Case cases[] = {
        {"its element's preferred width", Element::On, -1, true, 60},
        {"an element switched off leaves it to the content", Element::Off, -1, true, 75},
        {"an element without a preferred width leaves it to the content", Element::Unset, -1, true, 75},
        {"a minimum above the preference wins", Element::On, 90, true, 90},
        {"an element on its way out gives way to the next one", Element::Replaced, -1, true, 45},
        {"neither element nor content", Element::None, -1, false, 0},
    };
    for (const Case& c : cases)
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reverse ? ", reversed" : ""));
            // Each run has its own world, so no earlier row takes part in the layout pass. This
            // canvas has no scaler, and the expected pixel widths equal the unit widths.
            World w;
            GameObject* canvas = w.CreateGameObject("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            auto place = [&w](GameObject* parent, const char* name) {
                GameObject* g = w.CreateGameObject(name, parent->GetTransform());
                auto* r = g->AddComponent<RectTransform>();
                r->SetAnchors({0, 1}, {0, 1});
                r->SetPivot({0, 1});
                // A starting width that no case expects, so a child the group failed to size would
                // be noticed, even where the wanted width is 0.
                r->SetSizeDelta({10, 10});
                return g;
            };
            GameObject* row = place(canvas, "Row");
            row->GetComponent<RectTransform>()->SetSizeDelta({400, 100});
            auto* group = row->AddComponent<HorizontalLayoutGroup>();
            group->SetSpacing(10);
            // Otherwise the spare width of the 400-unit row would be shared out and hide where
            // each child's width came from.
            group->SetChildForceExpandWidth(false);
            group->SetReverseArrangement(reverse);
            GameObject* first = place(row, "First");
            first->AddComponent<LayoutElement>()->SetPreferredWidth(50);
            GameObject* second = place(row, "Second");
            if (c.element != Element::None) {
                auto* e = second->AddComponent<LayoutElement>();
                e->SetPreferredWidth(c.element == Element::Unset ? -1.0f : 60.0f);
                e->SetMinWidth(c.minWidth);
                if (c.element == Element::Off) e->SetEnabled(false);
                if (c.element == Element::Replaced) {
                    second->AddComponent<LayoutElement>()->SetPreferredWidth(45);
                    // No world step follows before the layout pass, so the pass has to skip an
                    // element already marked for destruction. Using it would give 60 instead of
                    // 45.
                    w.Destroy(e);
                }
            }
            // The inner row asks for 30 + 5 + 40 = 75. It is present in the element cases too, so
            // those show that an element in use wins over content.
            if (c.content) {
                auto* inner = second->AddComponent<HorizontalLayoutGroup>();
                inner->SetSpacing(5);
                inner->SetChildForceExpandWidth(false);
                for (float width : {30.0f, 40.0f})
                    place(second, "Inner")->AddComponent<LayoutElement>()->SetPreferredWidth(width);
            }
            UISystem::UpdateLayout(w);
            const Rect a = first->GetComponent<RectTransform>()->ScreenRect();
            const Rect b = second->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_NEAR(a.width, 50, 1e-3f);
            EXPECT_NEAR(b.width, c.want, 1e-3f);
            // From the row's left edge: the first placed child at 0, the other 10 after it.
            const Rect& lead = reverse ? b : a;
            // Reversing swaps which child comes first but not their widths. With a second child of
            // 75, the normal order puts it at 50 + 10 = 60, and the reversed order puts it at 0
            // with the first child at 85.
            const Rect& next = reverse ? a : b;
            EXPECT_NEAR(lead.x, 0, 1e-3f);
            EXPECT_NEAR(next.x, lead.width + 10, 1e-3f);
        }
}
