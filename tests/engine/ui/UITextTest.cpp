#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WorldUIOccluder.h"

using namespace engine;

namespace {

const Font& DefaultFont() {
    const Font* f = Font::Default();
    if (!f) throw std::runtime_error("no interface font installed");
    return *f;
}

float Width(const std::string& s, float size = 20) {
    TextSettings t;
    t.fontSize = size;
    return TextLayout::PreferredWidth(DefaultFont(), s, t);
}

TEST(UITextTest, PreferredWidthComesFromRealMetricsForLatinAndChinese) {
    ASSERT_NE(Font::Default(), nullptr);
    struct Case {
        std::string shorter, longer;
    } cases[] = {
        {"Port", "Port harbour"},
        {"iiii", "WWWW"},  // proportional: same count, wider letters
        {"港口", "港口码头"},
        {"金币 100", "金币 100000"},
    };
    for (const Case& c : cases) {
        EXPECT_GT(Width(c.shorter), 0) << c.shorter;
        EXPECT_GT(Width(c.longer), Width(c.shorter)) << c.longer;
    }
    // Ideographs are about one em wide each; metrics scale with the size.
    EXPECT_NEAR(Width("港口码头", 20), 80, 8);
    EXPECT_NEAR(Width("Port", 40), 2 * Width("Port", 20), 1e-3f);
    // Only the widest line counts.
    EXPECT_FLOAT_EQ(Width("Port\nPort harbour"), Width("Port harbour"));
}

TEST(UITextTest, ChineseGlyphsRasteriseWithInk) {
    const Font& font = DefaultFont();
    for (uint32_t cp : {0x6E2Fu /* 港 */, 0x91D1u /* 金 */, 0x7801u /* 码 */, uint32_t('A')}) {
        EXPECT_TRUE(font.HasGlyph(cp)) << cp;
        Font::Bitmap b;
        ASSERT_TRUE(font.Rasterize(cp, 32, b));
        ASSERT_GT(b.width, 4) << cp;
        ASSERT_GT(b.height, 4) << cp;
        int ink = 0;
        for (uint8_t p : b.pixels) ink += p > 128;
        EXPECT_GT(ink, b.width * b.height / 10) << cp;  // a real glyph, not an empty or hairline box
    }
    Font::Bitmap space;
    ASSERT_TRUE(font.Rasterize(' ', 32, space));
    EXPECT_EQ(space.width, 0);

    // Into the atlas: the glyph's pixels land where the atlas says.
    FontAtlas atlas(64, 1024);
    const FontAtlas::Glyph* found = atlas.Get(font, 0x6E2F, 32);
    ASSERT_NE(found, nullptr);
    const FontAtlas::Glyph* g = found;
    int ink = 0;
    for (int y = g->y; y < g->y + g->height; ++y)
        for (int x = g->x; x < g->x + g->width; ++x)
            ink += atlas.Pixels()[static_cast<size_t>(y) * atlas.Width() + x] > 128;
    EXPECT_GT(ink, g->width * g->height / 10);
    EXPECT_EQ(atlas.Get(font, 0x6E2F, 32), g);  // rasterised once
    // Filling the small atlas grows it, keeping earlier glyphs where they were.
    const FontAtlas::Glyph first = *g;
    uint64_t generation = atlas.Generation();
    for (uint32_t cp = 0x4E00; cp < 0x4E40; ++cp) ASSERT_NE(atlas.Get(font, cp, 32), nullptr);
    EXPECT_GT(atlas.Width(), 64);
    EXPECT_EQ(atlas.Generation(), generation);
    EXPECT_EQ(atlas.Get(font, 0x6E2F, 32)->x, first.x);
    EXPECT_EQ(atlas.Get(font, 0x6E2F, 32)->y, first.y);
}

TEST(UITextTest, LinesWrapAtTheWidthAndAlign) {
    const Font& font = DefaultFont();
    TextSettings s;
    s.fontSize = 20;
    TextLayoutResult r;
    // Eight ideographs (about 160 units) in 100 units: two lines, none past the right edge.
    TextLayout::Layout(font, "港口码头渔船金币", s, {0, 0, 100, 200}, r);
    EXPECT_EQ(r.lines, 2);
    ASSERT_EQ(r.glyphs.size(), 8u);
    for (const TextGlyph& g : r.glyphs) EXPECT_LE(g.x + font.Advance(g.codepoint, 20), 100.5f);
    EXPECT_LT(r.glyphs[7].y, r.glyphs[0].y);  // the second line is lower
    // Latin wraps at spaces, keeping words whole.
    TextLayout::Layout(font, "fish boat harbour", s, {0, 0, Width("fish boat") + 1, 200}, r);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.glyphs.back().codepoint, uint32_t('r'));
    EXPECT_FLOAT_EQ(r.glyphs[8].x, r.glyphs[0].x);  // "harbour" starts the second line
    // Closing punctuation never starts a line.
    TextLayout::Layout(font, "港口码头，", s, {0, 0, Width("港口码头") + 1, 200}, r);
    ASSERT_EQ(r.glyphs.size(), 5u);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.glyphs[3].y, r.glyphs[4].y);  // "头" moves down with "，"
    EXPECT_LT(r.glyphs[3].y, r.glyphs[0].y);

    // Preferred height grows as the width shrinks.
    EXPECT_GT(TextLayout::PreferredHeight(font, "港口码头渔船金币", s, 50),
              TextLayout::PreferredHeight(font, "港口码头渔船金币", s, 500));

    // Centred and right-aligned lines.
    s.alignment = TextAnchor::MiddleCenter;
    TextLayout::Layout(font, "Port", s, {0, 0, 200, 100}, r);
    EXPECT_NEAR(r.glyphs.front().x, (200 - Width("Port")) / 2, 1e-3f);
    s.alignment = TextAnchor::LowerRight;
    TextLayout::Layout(font, "Port", s, {0, 0, 200, 100}, r);
    EXPECT_NEAR(r.glyphs.front().x, 200 - Width("Port"), 1e-3f);
    EXPECT_LT(r.glyphs.front().y, 50);
}

TEST(UITextTest, MarkupAndBadBytesAreHandled) {
    const Font& font = DefaultFont();
    TextSettings s;
    TextLayoutResult r;
    TextLayout::Layout(font, "a<color=#FF0000>b</color><size=40>c</size>", s, {0, 0, 500, 100}, r);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_FALSE(r.glyphs[0].colored);
    EXPECT_TRUE(r.glyphs[1].colored);
    EXPECT_EQ(r.glyphs[1].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(r.glyphs[2].size, 40);
    TextLayout::Layout(font, "<unknown>", s, {0, 0, 500, 100}, r);
    EXPECT_EQ(r.glyphs.size(), 9u);  // not a tag: drawn as it is
    // A cut-off sequence and a stray continuation byte each read as one replacement character.
    std::string bad =
        "x\xE6\xB8"
        "y\x80z";
    size_t i = 0;
    std::vector<uint32_t> cps;
    while (i < bad.size()) cps.push_back(TextLayout::DecodeUtf8(bad, i));
    EXPECT_EQ(cps, (std::vector<uint32_t>{'x', 0xFFFD, 0xFFFD, 'y', 0xFFFD, 'z'}));
}

TEST(UITextTest, TextElementsDrawTheirGlyphsFromTheAtlas) {
    Screen::SetSize(540, 960);
    World world;
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* label = world.CreateGameObject("Label", canvas->GetTransform());
    label->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(24);
    text->SetText("港口 Port");
    EXPECT_GT(text->PreferredWidth(), 24 * 2);
    EXPECT_GT(text->PreferredHeight(), 24);

    UIDrawList list;
    UISystem::BuildDrawList(world, list);
    ASSERT_EQ(list.TriangleCount(), 2u * 6);  // six glyphs, the space draws nothing
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, kUITextureFontAtlas);
    ASSERT_NE(list.fontAtlas, nullptr);
    // The first glyph's texture rectangle has ink in the atlas, and sits inside the label.
    const FontAtlas& atlas = *list.fontAtlas;
    const UIVertex& bl = list.vertices[0];
    const UIVertex& tr = list.vertices[2];
    int ink = 0;
    for (int y = static_cast<int>(tr.v * atlas.Height()); y < static_cast<int>(bl.v * atlas.Height()); ++y)
        for (int x = static_cast<int>(bl.u * atlas.Width()); x < static_cast<int>(tr.u * atlas.Width()); ++x)
            ink += atlas.Pixels()[static_cast<size_t>(y) * atlas.Width() + x] > 128;
    EXPECT_GT(ink, 20);
    EXPECT_GE(bl.x, 70.0f);   // the label spans 70..470 on the 540-wide screen
    EXPECT_LE(tr.y, 530.5f);  // and 430..530 in height
    EXPECT_EQ(bl.a, 255);
    Screen::Reset();
}

// A camera 10 m in front of the origin, looking along +z at it.
Camera* MainCameraAtMinusTen(World& world) {
    GameObject* eye = world.CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    return eye->AddComponent<Camera>();
}

// A 400 x 100 canvas holding one label; in the world (1 cm a unit) when `camera` is given.
void CanvasWithLabel(World& world, const char* text, int sortingOrder = 0, Camera* camera = nullptr) {
    GameObject* g = world.CreateGameObject("Canvas");
    g->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
    Canvas* c = g->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    if (camera) {
        c->SetRenderMode(Canvas::RenderMode::WorldSpace);
        c->SetWorldCamera(camera);
        g->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    }
    GameObject* label = world.CreateGameObject("Label", g->GetTransform());
    label->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
    label->AddComponent<Text>()->SetText(text);
}

// A sign's number: centred on its object where the camera sees it, as big as its font size in
// centimetres, beneath the screen's canvases; nothing when hidden or behind the camera.
TEST(UITextTest, WorldTextsDrawCentredOnTheirObjectBeneathTheInterface) {
    Screen::SetSize(540, 960);
    World world;
    MainCameraAtMinusTen(world);
    GameObject* sign = world.CreateGameObject("Level Text");
    sign->GetTransform()->SetPosition({0, 0, 0});
    TextMesh* number = sign->AddComponent<TextMesh>();
    number->SetText("12");
    number->SetFontSize(48);
    CanvasWithLabel(world, "P");

    struct Box {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        size_t vertices = 0;
    };
    // The bounds of the world text's glyphs: the vertices before the canvas's one glyph.
    auto drawn = [&] {
        UIDrawList list;
        UISystem::BuildDrawList(world, list);
        Box b;
        b.vertices = list.vertices.size() >= 4 ? list.vertices.size() - 4 : 0;
        for (size_t i = 0; i < b.vertices; ++i) {
            b.x0 = std::min(b.x0, list.vertices[i].x), b.x1 = std::max(b.x1, list.vertices[i].x);
            b.y0 = std::min(b.y0, list.vertices[i].y), b.y1 = std::max(b.y1, list.vertices[i].y);
        }
        return b;
    };

    const Box at = drawn();
    ASSERT_EQ(at.vertices, 2u * 4) << "two digits, then the canvas's label";
    EXPECT_NEAR((at.x0 + at.x1) / 2, 270.0f, 6.0f);
    EXPECT_NEAR((at.y0 + at.y1) / 2, 480.0f, 12.0f);
    // 0.48 m lines at 10 m under a 60 degree view 960 pixels tall: 0.48 / (2 tan 30 * 10) * 960 = 40 pixels.
    EXPECT_GT(at.y1 - at.y0, 20.0f);
    EXPECT_LT(at.y1 - at.y0, 40.0f);

    number->SetFontSize(96);
    const Box twice = drawn();
    EXPECT_NEAR(twice.x1 - twice.x0, 2 * (at.x1 - at.x0), 3.0f);

    sign->SetActive(false);
    EXPECT_EQ(drawn().vertices, 0u);
    sign->SetActive(true);
    sign->GetTransform()->SetPosition({0, 0, -20});
    EXPECT_EQ(drawn().vertices, 0u) << "a text behind the camera was drawn";
    Screen::Reset();
}

// A label over a ship is part of the 3D picture: the screen's counters lie over it even when
// its canvas sorts higher.
TEST(UITextTest, ScreenCanvasesLieOverCanvasesInTheWorld) {
    Screen::SetSize(540, 960);
    World world;
    Camera* camera = MainCameraAtMinusTen(world);
    CanvasWithLabel(world, "1");
    CanvasWithLabel(world, "22", 10, camera);

    UIDrawList list;
    UISystem::BuildDrawList(world, list);
    ASSERT_EQ(list.vertices.size(), 3u * 4) << "both labels are drawn";
    // Drawn and hit-tested in this order: the world's canvas beneath, the counters on top.
    std::vector<Canvas*> order = UISystem::SortedCanvases(world);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_TRUE(order[0]->IsWorldSpace());
    EXPECT_FALSE(order[1]->IsWorldSpace());
    Screen::Reset();
}

// What the renderer needs to put world texts in the 3D picture: a sign's label carries its
// depth (farther, deeper), a badge lies on top of the scene, both are world draws; the screen's
// occluders hand their rectangles over unless they are hidden.
TEST(UITextTest, WorldDrawsCarryTheirDepthAndTheScreensOccludersTheirRectangles) {
    Screen::SetSize(540, 960);
    World world;
    Camera* camera = MainCameraAtMinusTen(world);
    auto worldLabel = [&](const char* text, float z, bool depthTested) {
        GameObject* g = world.CreateGameObject(text);
        g->GetTransform()->SetPosition({0, 0, z});
        g->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        g->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
        Canvas* c = g->AddComponent<Canvas>();
        c->SetRenderMode(Canvas::RenderMode::WorldSpace);
        c->SetWorldCamera(camera);
        c->SetDepthTested(depthTested);
        GameObject* label = world.CreateGameObject("Label", g->GetTransform());
        label->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
        label->AddComponent<Text>()->SetText(text);
    };
    worldLabel("1", 0, true);    // a sign near
    worldLabel("2", 20, true);   // a sign far
    worldLabel("3", 10, false);  // a badge
    GameObject* screen = world.CreateGameObject("Screen");
    screen->AddComponent<RectTransform>();
    screen->AddComponent<Canvas>();
    CanvasGroup* group = screen->AddComponent<CanvasGroup>();
    GameObject* counter = world.CreateGameObject("Counter", screen->GetTransform());
    counter->AddComponent<RectTransform>()->SetSizeDelta({100, 50});
    counter->AddComponent<Text>()->SetText("4");
    WorldUIOccluder* occluder = counter->AddComponent<WorldUIOccluder>();

    UIDrawList list;
    UISystem::BuildDrawList(world, list);
    ASSERT_EQ(list.vertices.size(), 4u * 4) << "every label is drawn";
    // One glyph each, in drawing order: the three world canvases, then the screen's.
    auto depthOf = [&](size_t glyph) { return list.vertices[glyph * 4].z; };
    EXPECT_GT(depthOf(0), -1.0f);
    EXPECT_LT(depthOf(0), depthOf(1)) << "the farther sign is not deeper";
    EXPECT_LT(depthOf(1), 1.0f);
    EXPECT_EQ(depthOf(2), kUIDepthOnTop);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_TRUE(list.commands[0].depthTested);
    EXPECT_EQ(list.commands[0].indexCount, 3u * 6);
    EXPECT_FALSE(list.commands[1].depthTested) << "the screen's own draws are depth tested";
    ASSERT_EQ(list.worldExclusions.size(), 1u);
    EXPECT_EQ(list.worldExclusions[0], (Rect{220, 455, 100, 50}));

    group->SetAlpha(0);  // faded out: it keeps nothing out
    UISystem::BuildDrawList(world, list);
    EXPECT_TRUE(list.worldExclusions.empty());
    group->SetAlpha(1);
    occluder->SetEnabled(false);
    UISystem::BuildDrawList(world, list);
    EXPECT_TRUE(list.worldExclusions.empty());
    Screen::Reset();
}

}  // namespace
