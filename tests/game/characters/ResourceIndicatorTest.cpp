#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/characters/ResourceIndicator.h"
#include "game/port/DistanceToggle.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

// A badge as the templates author it: a background holding the icon at its left and the count
// at its right, on a world-space canvas 20 units up; the player starts on the spot below it.
class ResourceIndicatorTest : public PortTest {
protected:
    void SetUp() override {
        player = Player();
        DistanceToggle::Initialise(player->GetTransform());
        world.BeginBatch();
        GameObject* root = world.CreateGameObject("Badge");
        root->GetTransform()->SetPosition({0, 20, 0});
        root->GetTransform()->SetLocalScale({0.02f, 0.02f, 0.02f});
        root->AddComponent<engine::Canvas>();
        GameObject* back = world.CreateGameObject("Background", root->GetTransform());
        auto* backRect = back->AddComponent<engine::RectTransform>();
        backRect->SetSizeDelta({120, 50});
        GameObject* iconObject = world.CreateGameObject("Icon", back->GetTransform());
        iconObject->AddComponent<engine::RectTransform>()->SetSizeDelta({36, 36});
        GameObject* textObject = world.CreateGameObject("Amount", back->GetTransform());
        textObject->AddComponent<engine::RectTransform>()->SetSizeDelta({64, 40});
        badge = root->AddComponent<ResourceIndicator>();
        badge->backgroundRect = backRect;
        badge->icon = iconObject->AddComponent<engine::Image>();
        badge->capacity = textObject->AddComponent<engine::Text>();
        badge->capacity->SetFontSize(26);
        badge->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        badge->leftPadding = 10;
        badge->rightPadding = 12;
        badge->middleGap = 6;
        badge->iconOnlyWidth = 56;
        world.EndBatch();
    }
    void TearDown() override { DistanceToggle::Unload(); }

    float Scale() const { return badge->GetTransform()->LocalScale().x; }
    float Width() const { return badge->backgroundRect->SizeDelta().x; }
    // Left and right padding, the gap, the icon and the count's own width.
    float FittedWidth() const { return 28.0f + 36.0f + badge->capacity->PreferredWidth(); }

    PlayerBehavior* player = nullptr;
    ResourceIndicator* badge = nullptr;
};

TEST_F(ResourceIndicatorTest, AnAuthoredBadgeIsShownAndRemembersItsScale) {
    EXPECT_TRUE(badge->IsShowing());
    EXPECT_TRUE(badge->IsVisible());
    EXPECT_EQ(badge->DefaultScale(), (Vector3{0.02f, 0.02f, 0.02f}));
    EXPECT_FLOAT_EQ(badge->DistanceToPlayer(), 0.0f);  // 20 up counts for nothing
}

// Shown from 60 away nothing appears; at 50 it grows in 0.3 s; beyond 50 again it shrinks.
TEST_F(ResourceIndicatorTest, ShownFromAfarItGrowsOnlyOnceThePlayerIsNear) {
    badge->Hide(true);
    player->GetTransform()->SetPosition({60, 0, 0});
    badge->Show();
    Step(1.0f);
    EXPECT_TRUE(badge->IsShowing());
    EXPECT_FALSE(badge->IsVisible());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);

    player->GetTransform()->SetPosition({30, 0, 40});  // exactly 50: inside
    Step(0.3f);                                        // the scan picks it up within five frames
    EXPECT_TRUE(badge->IsVisible());
    EXPECT_GT(Scale(), 0.0f);
    Step(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 0.02f);

    player->GetTransform()->SetPosition({0, 0, 50.5f});
    Step(0.6f);
    EXPECT_TRUE(badge->IsShowing());  // still wanted, waiting for the player
    EXPECT_FALSE(badge->IsVisible());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
}

// Hidden at once while switched off, it is switched on at scale 0 and stays unseen beside the
// player until it is shown.
TEST_F(ResourceIndicatorTest, AnInstantHideOfAnInactiveBadgeLeavesItActiveAndUnseen) {
    badge->GetGameObject()->SetActive(false);
    badge->Hide(true);
    EXPECT_TRUE(badge->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    Step(1.0f);
    EXPECT_FALSE(badge->IsVisible());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);

    badge->Show();
    Step(0.4f);
    EXPECT_TRUE(badge->IsVisible());
    EXPECT_FLOAT_EQ(Scale(), 0.02f);
}

// The background takes the count's width a frame after the count changes, over 0.2 s.
TEST_F(ResourceIndicatorTest, TheBackgroundFitsTheCountAFrameLater) {
    badge->Init(20, "fish_icon");
    badge->UpdateAmount(7);
    EXPECT_EQ(badge->capacity->GetText(), "7/20");
    EXPECT_FLOAT_EQ(Width(), 120.0f);  // the text is laid out first
    Step(0.3f);
    EXPECT_FLOAT_EQ(Width(), FittedWidth());
    EXPECT_FLOAT_EQ(badge->capacity->GetComponent<engine::RectTransform>()->SizeDelta().x,
                    badge->capacity->PreferredWidth() + 2.0f);
    EXPECT_FLOAT_EQ(badge->backgroundRect->SizeDelta().y, 50.0f);  // the height stays

    // Two counts in one frame: both texts are written, the later one's size wins.
    badge->UpdateAmount(1);
    badge->UpdateAmount(1000);
    Step(0.4f);
    EXPECT_EQ(badge->capacity->GetText(), "1000/20");
    EXPECT_FLOAT_EQ(Width(), FittedWidth());
    EXPECT_GT(badge->capacity->PreferredWidth(), 40.0f) << "seven glyphs at size 26";
}

// Icon only: the badge narrows, and counts change neither the text nor the size, also when a
// count's resize was still pending.
TEST_F(ResourceIndicatorTest, CountsLeaveAnIconOnlyBadgeAlone) {
    badge->Init(5, "fish_icon");
    badge->UpdateAmount(3);
    badge->SetIconOnlyMode();
    EXPECT_TRUE(badge->IsIconOnly());
    badge->UpdateAmount(4);
    Step(0.4f);
    EXPECT_EQ(badge->capacity->GetText(), "3/5");
    EXPECT_EQ(badge->Amount(), 3);
    EXPECT_FLOAT_EQ(Width(), 56.0f);

    badge->Init(8, "can_icon");  // back to counting, from 0
    EXPECT_FALSE(badge->IsIconOnly());
    EXPECT_EQ(badge->capacity->GetText(), "0/8");
    EXPECT_EQ(badge->CurrentIcon(), "can_icon");
}

TEST_F(ResourceIndicatorTest, TheFadeFollowsTheScreenDistanceToThePlayer) {
    struct Case {
        float distance, alpha;
    };
    for (Case c : {Case{0.0f, 0.2f}, {0.05f, 0.6f}, {0.1f, 1.0f}, {0.7f, 1.0f}})
        EXPECT_NEAR(ResourceIndicator::FadeAlpha(c.distance), c.alpha, 1e-5f) << c.distance;
}

// Seen through the main camera, a fading badge right over the player is at a fifth of its
// opacity, and whole once the player stands a good way off on screen; one that does not fade
// never changes.
TEST_F(ResourceIndicatorTest, AFadingBadgeOverThePlayerTurnsSeeThrough) {
    world.BeginBatch();
    GameObject* eye = world.CreateGameObject("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 20, -30});
    eye->AddComponent<engine::Camera>();
    world.EndBatch();
    badge->GetTransform()->SetPosition({0, 0, 0});  // on the player
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(badge->canvasGroup->Alpha(), 1.0f);  // not authored to fade

    badge->shouldFade = true;
    world.Step(kFrame);
    EXPECT_NEAR(badge->canvasGroup->Alpha(), 0.2f, 1e-4f);
    player->GetTransform()->SetPosition({12, 0, 0});
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(badge->canvasGroup->Alpha(), 1.0f);
}

}  // namespace
}  // namespace port_test
