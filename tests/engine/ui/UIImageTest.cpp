#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIDrawTest.h"

using namespace engine;
using ui_test::CoveredArea;

namespace {

// A 200 x 100 unit image at the centre of a 540 x 960 screen (x 170..370, y 430..530).
class UIImageTest : public ui_test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        GameObject* g = world.CreateGameObject("Image", canvas->GetTransform());
        rect = g->AddComponent<RectTransform>();
        rect->SetSizeDelta({200, 100});
        image = g->AddComponent<Image>();
    }

    RectTransform* rect = nullptr;
    Image* image = nullptr;
};

TEST_F(UIImageTest, FillMethodsCoverTheirShareOfTheRectangle) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float share;  // of the 20000 square pixels
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 0.3f},
        {Image::FillMethod::Horizontal, 1, 0.3f, 0.3f},
        {Image::FillMethod::Vertical, 0, 0.75f, 0.75f},
        {Image::FillMethod::Radial360, 0, 0.25f, 0.25f},  // by symmetry, quarter turns are quarter areas
        {Image::FillMethod::Radial360, 2, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 1, 0.75f, 0.75f},
        {Image::FillMethod::Radial180, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, 0, 0.5f, 0.5f},  // the diagonal of the rectangle
        {Image::FillMethod::Radial360, 0, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, 0, 0.0f, 0.0f},
    };
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        EXPECT_NEAR(CoveredArea(Build()), 20000 * c.share, 1.0f) << EnumToString(c.method) << " " << c.amount;
    }
    // Which half: a horizontal fill from the right starts at the right edge.
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.5f);
    Build();
    for (const UIVertex& v : list.vertices) EXPECT_GE(v.x, 270.0f - 1e-3f);
    // A radial fill of a quarter from the bottom, clockwise, covers the bottom-left quarter.
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(0);
    image->SetFillAmount(0.25f);
    Build();
    for (const UIVertex& v : list.vertices) {
        EXPECT_LE(v.x, 270.0f + 1e-3f);
        EXPECT_LE(v.y, 480.0f + 1e-3f);
    }
}

TEST_F(UIImageTest, SlicedImagesKeepTheirBorderAndTexture) {
    UISprite frame;
    frame.name = "TestFrame";
    frame.width = frame.height = 48;
    frame.rgba.assign(48 * 48 * 4, 200);  // coloured: a texture of its own
    frame.border = {16, 16, 16, 16};
    int id = SpriteLibrary::Register(frame);
    ASSERT_GE(id, 0);
    image->SetSprite("TestFrame");
    image->SetType(Image::Type::Sliced);
    Build();
    ASSERT_EQ(list.TriangleCount(), 9u * 2);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, kUITextureSpriteBase + static_cast<uint32_t>(id));
    // The bottom-left slice is exactly the border, whatever the size, and maps to the
    // sprite's corner texels.
    const UIVertex* corner = list.vertices.data();
    EXPECT_FLOAT_EQ(corner[2].x - corner[0].x, 16);
    EXPECT_FLOAT_EQ(corner[2].y - corner[0].y, 16);
    EXPECT_FLOAT_EQ(corner[2].u, 16.0f / 48.0f);
    EXPECT_FLOAT_EQ(corner[0].v, 1.0f);  // texture rows run top-down
    EXPECT_NEAR(CoveredArea(list), 20000, 1.0f);

    image->SetFillCenter(false);
    Build();
    EXPECT_EQ(list.TriangleCount(), 8u * 2);
    // Smaller than its borders: they shrink instead of overlapping.
    image->SetFillCenter(true);
    rect->SetSizeDelta({20, 100});
    Build();
    EXPECT_NEAR(CoveredArea(list), 2000, 1.0f);
    // The built-in shapes are alpha only: they come from the glyph atlas, so a panel and its
    // label share one draw.
    image->SetSprite("RoundedRect");
    rect->SetSizeDelta({200, 100});
    GameObject* label = world.CreateGameObject("Label", rect->GetGameObject()->GetTransform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->SetText("港");
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, kUITextureFontAtlas);
    EXPECT_EQ(list.TriangleCount(), 9u * 2 + 2);
    // An unknown sprite is plain colour from the atlas's white block, with one warning.
    image->SetSprite("NoSuchSprite");
    Build();
    EXPECT_EQ(list.commands[0].texture, kUITextureFontAtlas);
}

TEST_F(UIImageTest, GroupsFadeMasksClipAndHiddenCanvasesDrawNothing) {
    image->SetColor({1, 0, 0, 0.5f});
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].r, 255);
    EXPECT_EQ(list.vertices[0].a, 64);  // 0.5 * 0.5

    GameObject* child = world.CreateGameObject("Child", rect->GetGameObject()->GetTransform());
    auto* cr = child->AddComponent<RectTransform>();
    cr->SetSizeDelta({400, 400});
    child->AddComponent<Image>();
    rect->GetGameObject()->AddComponent<RectMask2D>();
    Build();
    // The mask clips its own image and the oversized child: one clipped draw.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clipped);
    EXPECT_EQ(list.commands[0].clip, (Rect{170, 430, 200, 100}));
    EXPECT_EQ(list.TriangleCount(), 4u);
    // A quad wholly outside the clip is dropped.
    cr->SetAnchoredPosition({1000, 0});
    Build();
    EXPECT_EQ(list.TriangleCount(), 2u);

    canvas->GetComponent<Canvas>()->SetEnabled(false);
    Build();
    EXPECT_TRUE(list.vertices.empty());
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    rect->GetGameObject()->SetActive(false);
    Build();
    EXPECT_TRUE(list.vertices.empty());
}

}  // namespace
