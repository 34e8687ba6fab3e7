/*
 * Places buttons in front of a camera, turns world points into screen touches and checks which
 * button the raycaster presses. A WorldSpaceButton registers itself in the raycaster's static list
 * when it is added or enabled and leaves it when disabled. Raycast picks a hit and presses it;
 * OnPointerUp then releases it, which is what makes the click. The list and the pressed button
 * outlive a world, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/hud/WorldSpaceButton.h"
#include "game/hud/WorldSpaceRaycaster.h"

using namespace Brightwell::HarborFalcon;
using engine::Vector2;
using engine::Vector3;

namespace {

class WorldSpaceRaycasterTest : public ::testing::Test {
protected:
    // The raycaster is not given a camera; it finds the one tagged MainCamera, so the tag is
    // needed for any touch to hit.
    WorldSpaceRaycasterTest() {
        WorldSpaceRaycaster::ResetState();
        engine::GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
    }
    ~WorldSpaceRaycasterTest() override { WorldSpaceRaycaster::ResetState(); }

    // A 2 x 2 button facing the camera, 0.2 deep.
    WorldSpaceButton* MakeButton(Vector3 at, int* clicks) {
        // WorldSpaceButton comes last because it looks for its Button and BoxCollider as soon as
        // it is added. The listener keeps the clicks pointer, so the int must outlive every
        // release that can reach this button.
        engine::GameObject* g = world.CreateGameObject("WorldButton");
        g->GetTransform()->SetPosition(at);
        g->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        g->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
        return g->AddComponent<WorldSpaceButton>();
    }
    engine::PointerEventData TouchAt(Vector3 world) const {
        engine::PointerEventData data;
        // Only x and y are kept. A touch therefore stands for a whole line of sight: aimed at
        // depth 10, it also meets a button at depth 5 on the same line.
        Vector3 s = camera->WorldToScreenPoint(world);
        data.position = {s.x, s.y};
        data.pressPosition = data.position;
        return data;
    }

    engine::World world;
    engine::Camera* camera = nullptr;
};

// Distance decides before order does. In the first row the front faces lie at 9.9 and 4.9, so the
// later button wins. In the last, the boxes span x from -1.5 to 0.5 and from -0.5 to 1.5; the
// touch at x = 0 meets both at 9.9, and the first keeps it.
TEST_F(WorldSpaceRaycasterTest, TheButtonNearestTheCameraTakesTheTouch) {
    struct Case {
        Vector3 a, b;
        int pressed;  // index of the button that takes it
    } cases[] = {
        {{0, 0, 10}, {0, 0, 5}, 1},  // the later one is nearer
        {{0, 0, 5}, {0, 0, 10}, 0},
        {{-0.5f, 0, 10}, {0.5f, 0, 10}, 0},  // equally far: the first registered wins
    };
    for (const Case& c : cases) {
        WorldSpaceRaycaster::ResetState();
        int clicks[2] = {0, 0};
        WorldSpaceButton* buttons[2] = {MakeButton(c.a, &clicks[0]), MakeButton(c.b, &clicks[1])};
        const engine::PointerEventData touch = TouchAt({0, 0, 10});

        ASSERT_TRUE(WorldSpaceRaycaster::Raycast(touch));
        EXPECT_EQ(WorldSpaceRaycaster::PressedButton(), buttons[c.pressed]);
        EXPECT_TRUE(buttons[c.pressed]->GetButton()->IsPressed());
        EXPECT_FALSE(buttons[1 - c.pressed]->GetButton()->IsPressed());

        // The release goes to the button remembered by Raycast and then forgets it, which is why
        // the repeated release below has nothing to click.
        WorldSpaceRaycaster::OnPointerUp(touch);
        EXPECT_EQ(clicks[c.pressed], 1);
        EXPECT_EQ(clicks[1 - c.pressed], 0) << "the other button gets nothing";
        EXPECT_FALSE(buttons[c.pressed]->GetButton()->IsPressed());
        EXPECT_EQ(WorldSpaceRaycaster::PressedButton(), nullptr);
        WorldSpaceRaycaster::OnPointerUp(touch);  // a second release clicks nothing
        EXPECT_EQ(clicks[c.pressed], 1);
        // The next row puts its buttons in the same places, and the listeners point at this row's
        // clicks array, which ends with the loop body.
        for (WorldSpaceButton* b : buttons) world.DestroyImmediate(b->GetGameObject());
    }
}

TEST_F(WorldSpaceRaycasterTest, TouchesThatMissPressNothing) {
    // Worked out while the camera is active and reused throughout, so the later checks differ only
    // in the buttons and the camera.
    const engine::PointerEventData centre = TouchAt({0, 0, 10});
    EXPECT_FALSE(WorldSpaceRaycaster::Raycast(centre)) << "no button registered";

    int clicks = 0;
    // Its box covers x from 5 to 7, well clear of a touch along x = 0.
    WorldSpaceButton* beside = MakeButton({6, 0, 10}, &clicks);
    WorldSpaceButton* tooFar = MakeButton({0, 0, 150}, &clicks);  // beyond the 100 units a touch reaches
    WorldSpaceButton* behind = MakeButton({0, 0, -10}, &clicks);
    // The button is already in the list from being added, so the count stays at 3.
    WorldSpaceRaycaster::AddWorldSpaceButton(beside);  // registered once only
    EXPECT_EQ(WorldSpaceRaycaster::Buttons().size(), 3u);
    EXPECT_FALSE(WorldSpaceRaycaster::Raycast(centre));
    EXPECT_EQ(WorldSpaceRaycaster::PressedButton(), nullptr);

    WorldSpaceButton* hidden = MakeButton({0, 0, 10}, &clicks);
    hidden->GetGameObject()->SetActive(false);  // disabled buttons leave the list
    EXPECT_EQ(WorldSpaceRaycaster::Buttons().size(), 3u);
    EXPECT_FALSE(WorldSpaceRaycaster::Raycast(centre));
    hidden->GetGameObject()->SetActive(true);
    EXPECT_TRUE(WorldSpaceRaycaster::Raycast(centre));
    camera->GetGameObject()->SetActive(false);  // no main camera: nothing can be touched
    EXPECT_FALSE(WorldSpaceRaycaster::Raycast(centre));
    // The one successful raycast pressed the button but was never released, and a press alone is
    // no click.
    EXPECT_EQ(clicks, 0);
    (void)tooFar;
    (void)behind;
}

TEST_F(WorldSpaceRaycasterTest, AButtonWithoutItsPartsIsReportedAndNeverHit) {
    // In place before the component is added, since the complaint is logged during AddComponent.
    engine::LogCapture capture;
    engine::GameObject* g = world.CreateGameObject("Bare");
    g->GetTransform()->SetPosition({0, 0, 10});
    WorldSpaceButton* bare = g->AddComponent<WorldSpaceButton>();
    EXPECT_TRUE(capture.ContainsSubstring("needs a Button and a BoxCollider"));
    const engine::PointerEventData touch = TouchAt({0, 0, 10});
    EXPECT_FALSE(WorldSpaceRaycaster::Raycast(touch));
    // Called directly, past the raycaster: both must cope with having no Button. Nothing is
    // asserted; getting through them is the check.
    bare->Press(touch);
    bare->Release(touch);
}

}  // namespace
