#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 300 x 200 viewport in the middle of a 540 x 960 screen (x 120..420, y 380..580) over
// three pages of content.
class UIScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(540, 960);
        world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        GameObject* view = world.CreateGameObject("Viewport", canvas->GetTransform());
        view->AddComponent<RectTransform>()->SetSizeDelta({300, 200});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = world.CreateGameObject("Content", view->GetTransform());
        content = c->AddComponent<RectTransform>();
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({900, 200});
        c->AddComponent<Image>();
        scroll->SetContent(content);
        scroll->SetPaged(true);
        scroll->onPageChanged.AddListener([this](int p) { pages.push_back(p); });
        GameObject* b = world.CreateGameObject("Button", c->GetTransform());
        auto* br = b->AddComponent<RectTransform>();
        br->SetAnchors({0, 0.5f}, {0, 0.5f});
        br->SetAnchoredPosition({150, 0});  // the middle of page 0: screen (270, 480)
        br->SetSizeDelta({100, 60});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        world.Step(kDt);
    }
    void TearDown() override { Screen::Reset(); }

    // Drags horizontally by dx in small steps and lets go, then lets the snap finish.
    void Swipe(Vector2 from, float dx) {
        Input::InjectPointerDown(from);
        world.Step(kDt);
        for (int i = 1; i <= 5; ++i) {
            Input::InjectPointerMove(from + Vector2{dx * static_cast<float>(i) / 5, 0});
            world.Step(kDt);
        }
        Input::InjectPointerUp(from + Vector2{dx, 0});
        world.StepFrames(30, kDt);
    }

    World world;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> pages;
    int clicks = 0;
};

TEST_F(UIScrollTest, PagesSnapPastTheSwipeThresholdAndReturnBelowIt) {
    ASSERT_EQ(scroll->PageCount(), 3);
    struct Step {
        float dx;
        int page;
        float x;
    } steps[] = {
        {-100, 1, -300},                   // a third of a page to the left: next page
        {-40, 1, -300},                    // less than a fifth: back to where it was
        {-200, 2, -600}, {-200, 2, -600},  // no page past the last; the elastic edge lets go again
        {+70, 1, -300},                    // just past a fifth to the right: previous page
        {+61, 0, 0},
    };
    for (const Step& s : steps) {
        Swipe({400, 480}, s.dx);
        EXPECT_EQ(scroll->CurrentPage(), s.page) << s.dx;
        EXPECT_NEAR(content->AnchoredPosition().x, s.x, 1e-3f) << s.dx;
        EXPECT_FALSE(scroll->IsSnapping());
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIScrollTest, ContentFollowsTheFingerWhileDragging) {
    Input::InjectPointerDown({400, 480});
    Input::InjectPointerMove({380, 480});  // past the drag threshold
    Input::InjectPointerMove({330, 480});
    world.Step(kDt);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(content->AnchoredPosition().x, -70, 1e-3f);
    EXPECT_EQ(content->AnchoredPosition().y, 0);  // paged views move sideways only
    Input::InjectPointerUp({330, 480});
    world.StepFrames(30, kDt);
    EXPECT_EQ(scroll->CurrentPage(), 1);
}

TEST_F(UIScrollTest, ADragStartingOnAButtonScrollsInsteadOfClicking) {
    Swipe({270, 480}, -100);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scroll->CurrentPage(), 1);
    scroll->ScrollToPage(0, true);
    EXPECT_EQ(content->AnchoredPosition().x, 0);
    Input::InjectPointerDown({270, 480});  // a plain tap still clicks
    Input::InjectPointerUp({270, 480});
    world.Step(kDt);
    EXPECT_EQ(clicks, 1);
    // Outside the viewport's mask the button cannot be hit even where its content lies.
    scroll->ScrollToPage(1, true);
    Input::InjectPointerDown({-30, 480});
    Input::InjectPointerUp({-30, 480});
    world.Step(kDt);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
