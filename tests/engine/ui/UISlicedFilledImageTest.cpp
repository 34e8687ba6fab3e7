#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SlicedFilledImage.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIDrawTest.h"

using namespace engine;
using ui_test::CoveredArea;

namespace {

// A 200 x 40 bar with a 48 px frame sprite of 16 px borders, on a 540 x 960 screen.
struct SlicedFilledImageTest : ui_test::CanvasTest {
    void SetUp() override {
        CanvasTest::SetUp();
        GameObject* g = world.CreateGameObject("Bar", canvas->GetTransform());
        g->AddComponent<RectTransform>()->SetSizeDelta({200, 40});
        bar = g->AddComponent<SlicedFilledImage>();
        UISprite frame;
        frame.name = "BarFrame";
        frame.width = frame.height = 48;
        frame.rgba.assign(48 * 48 * 4, 200);
        frame.border = {16, 16, 16, 16};
        ASSERT_GE(SpriteLibrary::Register(frame), 0);
        bar->SetSprite("BarFrame");
    }
    SlicedFilledImage* bar = nullptr;
};

TEST_F(SlicedFilledImageTest, FillsAlongEachDirectionToItsFraction) {
    struct Case {
        SlicedFilledImage::FillDirection direction;
        float amount;
        Rect expected;  // local, centred pivot: x -100..100, y -20..20
    };
    using D = SlicedFilledImage::FillDirection;
    const Case cases[] = {
        {D::Right, 0.25f, {-100, -20, 50, 40}},
        {D::Left, 0.25f, {50, -20, 50, 40}},
        {D::Up, 0.5f, {-100, -20, 200, 20}},
        {D::Down, 0.5f, {-100, 0, 200, 20}},
    };
    for (const Case& c : cases) {
        bar->SetDirection(c.direction);
        bar->SetFillAmount(c.amount);
        EXPECT_EQ(bar->FilledRect({-100, -20, 200, 40}), c.expected) << static_cast<int>(c.direction);
        Build();
        EXPECT_NEAR(CoveredArea(list), c.expected.width * c.expected.height, 1.0f) << static_cast<int>(c.direction);
    }
    bar->SetFillAmount(0);
    Build();
    EXPECT_EQ(list.TriangleCount(), 0u) << "an empty bar draws nothing";
    bar->SetFillAmount(7);
    EXPECT_EQ(bar->FillAmount(), 1.0f) << "clamped";
}

TEST_F(SlicedFilledImageTest, ACutPanelStretchesNothingAndAPreservedBorderKeepsBothEnds) {
    bar->SetFillAmount(0.05f);  // 10 px: inside the left border
    Build();
    // Cut: only the left border column shows, its texture cut to the same 10 of 16 pixels.
    ASSERT_EQ(list.TriangleCount(), 3u * 2);
    for (const UIVertex& v : list.vertices) EXPECT_LE(v.u, 16.0f / 48.0f * (10.0f / 16.0f) + 1e-5f);
    bar->SetPreserveBorder(true);
    bar->SetFillAmount(0.5f);
    Build();
    // Preserved: a whole, shorter panel; its right border sits at the fill edge.
    float maxU = 0;
    for (const UIVertex& v : list.vertices) maxU = std::max(maxU, v.u);
    EXPECT_FLOAT_EQ(maxU, 1.0f);
    EXPECT_NEAR(CoveredArea(list), 100 * 40, 1.0f);
}

}  // namespace
