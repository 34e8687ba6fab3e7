// The map page opened with the main screen's map button, on its authored placeholder levels,
// and a world-follow button kept over a point of the port as the player walks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIMap.h"
#include "game/hud/WorldFollowButtonBehaviour.h"
#include "tests/support/HeadlessGame.h"

namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;

constexpr int kSecond = 60;

class MapPagePlayTest : public test_support::HeadlessGameTest {
protected:
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
};

// Three levels and five tile places: three tiles at the first three places, the paths up to
// them drawn, the map as tall as the third place asks; the played share reads 45.5%; the level
// being played has no way in, an open one has; the buttons only say what was tapped.
TEST_F(MapPagePlayTest, TheMapPlacesItsThreeLevelsAndItsButtonsOnlySayWhatWasTapped) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Tap(UIGame::Instance()->mapButton->GetComponent<engine::Button>());
    Frames(kSecond / 2);
    auto* map = UIController::GetPage<UIMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsPageDisplayed());
    ASSERT_EQ(map->mapDataDummy.size(), 3u);
    ASSERT_EQ(map->mapTilesSettings.size(), 5u);
    ASSERT_EQ(map->Tiles().size(), 3u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i < 3) {
            EXPECT_EQ(map->Tiles()[i]->GetComponent<engine::RectTransform>()->AnchoredPosition(),
                      map->mapTilesSettings[i].position);
            EXPECT_EQ(map->Tiles()[i]->levelNameText->GetText(), map->mapDataDummy[i].levelName);
        }
        if (engine::GameObject* path = map->mapTilesSettings[i].linesObject.Get()) {
            EXPECT_EQ(Shown(path), i < 3);
        }
    }
    EXPECT_EQ(map->levelsHolder->SizeDelta().y, map->mapTilesSettings[2].levelsHolderSize);

    struct Row {
        const char* percent;
        bool unlocked, enter;
    };
    const Row rows[] = {{"45.5%", true, false}, {"0%", true, true}, {"0%", false, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        UIMapLevelTile* tile = map->Tiles()[i].Get();
        EXPECT_EQ(tile->completePercentageText->GetText(), rows[i].percent);
        EXPECT_EQ(Shown(tile->unlockedPart.Get()), rows[i].unlocked);
        EXPECT_EQ(Shown(tile->lockedPart.Get()), !rows[i].unlocked);
        EXPECT_EQ(Shown(tile->enterButton->GetGameObject()), rows[i].enter);
    }
    EXPECT_FLOAT_EQ(map->Tiles()[0]->completeFillImage->FillAmount(), 0.455f);

    engine::LogCapture log;
    Tap(map->Tiles()[1]->enterButton.Get());
    Tap(map->Tiles()[0]->rewardButton.Get());
    EXPECT_TRUE(log.ContainsSubstring("Enter level button"));
    EXPECT_TRUE(log.ContainsSubstring("Get reward button"));
    EXPECT_TRUE(map->IsPageDisplayed()) << "the buttons only log";
    Tap(map->closeButton.Get());
    Frames(kSecond / 2);
    EXPECT_FALSE(map->IsPageDisplayed());
    EXPECT_EQ(UIController::CurrentPage(), UIController::GamePageType());
}

// Over a point of the port while the player walks away from it (the camera follows the player,
// so the point moves on the screen): shown with a pop, hidden with one, and placed at the
// point's screen position after every frame.
TEST_F(MapPagePlayTest, AWorldFollowButtonStaysOverItsTargetAsItMoves) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::GameObject* object = World().CreateGameObject("FollowButton");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({120, 120});
    UIGame* screen = UIGame::Instance();
    object->GetTransform()->SetParent(screen->GetTransform(), false);
    auto* follow = object->AddComponent<WorldFollowButtonBehaviour>();
    engine::GameObject* spot = World().CreateGameObject("Spot");
    spot->GetTransform()->SetPosition(PlayerBehavior::Position());
    engine::Transform* target = spot->GetTransform();
    follow->positionOffset = {0, 2, 0};
    follow->Init(target, nullptr);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(follow->IsActive());

    follow->Show();
    EXPECT_TRUE(object->ActiveSelf());
    Frames(kSecond);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1.0f, 1e-3f) << "the pop did not settle at 1";
    auto placedOverPlayer = [&] {
        const engine::Vector3 at = UIController::FixUIElementToWorld(target, follow->positionOffset);
        const engine::Rect r = rect->ScreenRect();
        return std::abs(r.x + r.width / 2 - at.x) < 1.0f && std::abs(r.y + r.height / 2 - at.y) < 1.0f;
    };
    engine::UISystem::UpdateLayout(World());
    EXPECT_TRUE(placedOverPlayer());
    const engine::Vector2 before = rect->AnchoredPosition();
    ASSERT_NO_FATAL_FAILURE(WalkTo(PlayerBehavior::Position() + engine::Vector3{3, 0, 0}));
    Frames(1);
    engine::UISystem::UpdateLayout(World());
    EXPECT_TRUE(placedOverPlayer());
    EXPECT_GT((rect->AnchoredPosition() - before).Magnitude(), 10.0f) << "the button stayed where it was";

    follow->Hide();
    EXPECT_FALSE(follow->IsActive());
    Frames(kSecond);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
