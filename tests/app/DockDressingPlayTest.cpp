// The small pieces of the docks and the travel point, reached by playing: the second dock's
// mooring step pops in and becomes walkable as the dock opens, and at level 10 the ferry's
// gangway slides out and the next-level ring comes up at the travel point, both already out
// after a restart.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/camera/TutorialCamera.h"
#include "game/port/BridgeBehavior.h"
#include "game/port/DockPartBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/NextLevelZone.h"
#include "game/port/PierBehavior.h"
#include "game/port/PierUnlockZone.h"
#include "game/port/PierVisualsTier.h"
#include "game/progression/ExperienceController.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::TutorialCamera;
using Brightwell::HarborFalcon::BridgeBehavior;
using Brightwell::HarborFalcon::DockPartBehavior;
using Brightwell::HarborFalcon::HarborBehavior;
using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::NextLevelZone;
using Brightwell::HarborFalcon::PierBehavior;
using Brightwell::HarborFalcon::PierUnlockZone;

// Both tests follow a piece of scenery from hidden to shown, then call Start() again and check
// that it is in place straight away. Progress is made through experience, levels and walking, and
// the pieces are reached through the level's current harbor. Waits are counted in frames, sixty to
// the second.
constexpr int kSecond = 60;

class DockDressingPlayTest : public test_support::HeadlessGameTest {
protected:
    // The harbor is asked anew on each call, so the result belongs to the current start. It gives
    // null when there is no harbor or no travel point, and the two helpers below pass that null
    // on.
    static engine::GameObject* TravelPoint() {
        HarborBehavior* harbor = LevelController::Harbor();
        return harbor && harbor->nextWorldTravelPoint ? harbor->nextWorldTravelPoint->GetGameObject() : nullptr;
    }
    static BridgeBehavior* Gangway() {
        engine::GameObject* point = TravelPoint();
        // The true argument includes inactive objects. Without it the gangway could not be found
        // while still hidden, which is when the test first looks for it.
        return point ? point->GetComponentInChildren<BridgeBehavior>(true) : nullptr;
    }
    static NextLevelZone* Ring() {
        engine::GameObject* point = TravelPoint();
        return point ? point->GetComponentInChildren<NextLevelZone>(true) : nullptr;
    }
};

TEST_F(DockDressingPlayTest, TheSecondDocksMooringStepComesInWalkableWhenTheDockOpens) {
    ASSERT_NO_FATAL_FAILURE(Start());
    HarborBehavior* harbor = LevelController::Harbor();
    // Docks are counted from zero, so 1 is the second dock.
    PierBehavior* second = harbor->GetPier(1);
    ASSERT_NE(second, nullptr);
    // This has to come before front(), which must not be called on an empty list.
    ASSERT_FALSE(second->pierVisuals->dockParts.empty()) << "the second dock has no part";
    DockPartBehavior* step = second->pierVisuals->dockParts.front().Get();
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->GetGameObject()->ActiveInHierarchy()) << "a closed dock shows its parts";
    // A closed dock's step is both hidden and marked not walkable; the two are checked separately,
    // before and after opening.
    EXPECT_EQ(step->navMeshModifier->area, step->NotWalkableArea());

    ASSERT_TRUE(GainExperienceToOpen(*second, 200));
    PierUnlockZone* unlock = harbor->pierUnlockZone.Get();
    // The null check comes first, so a harbor without an unlock zone fails here with the message
    // and is never dereferenced.
    ASSERT_TRUE(unlock && Until([&] { return unlock->IsArmed(); }, kSecond * 10)) << "no unlock zone came up";
    // The result is not checked: if the camera is still busy after twenty seconds the test goes
    // on, and the walk and the opening decide the outcome.
    Until([] { return !TutorialCamera::IsActive(); }, kSecond * 20);
    Frames(kSecond);
    ASSERT_NO_FATAL_FAILURE(WalkTo(unlock->GetTransform()->Position()));
    ASSERT_TRUE(Until([&] { return second->IsActive(); }, kSecond * 10)) << "the second dock did not open";
    // Two seconds let the pop-in finish, so the scale can be compared with its full size of 1.
    Frames(kSecond * 2);
    EXPECT_TRUE(step->GetGameObject()->ActiveInHierarchy());
    EXPECT_NEAR(step->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(step->navMeshModifier->area, step->WalkableArea());

    // Open at load: walkable at once.
    ASSERT_NO_FATAL_FAILURE(Start());
    // The step is fetched again through the new start's harbor; the earlier pointer is not reused.
    DockPartBehavior* again = LevelController::Harbor()->GetPier(1)->pierVisuals->dockParts.front().Get();
    ASSERT_NE(again, nullptr);
    // No frames are run between Start() and these checks, so the step may not rely on a later
    // pop-in to become visible and walkable.
    EXPECT_TRUE(again->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(again->navMeshModifier->area, again->WalkableArea());
}

TEST_F(DockDressingPlayTest, AtLevelTenTheFerrysGangwaySlidesOutAndTheNextLevelRingComesUp) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(Gangway(), nullptr);
    ASSERT_NE(Ring(), nullptr);
    // Level 9 is the last one before the gangway is due. It shows that the travel point can stand
    // while gangway and ring are still hidden.
    ASSERT_TRUE(GainLevel(9));
    // The travel point stands from level 8 on, from the next start.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(TravelPoint()->ActiveInHierarchy()) << "the travel point is not out at level 9";
    EXPECT_FALSE(Gangway()->GetGameObject()->ActiveSelf()) << "the gangway is out before the ferry may leave";
    EXPECT_FALSE(Ring()->GetGameObject()->ActiveSelf());

    ASSERT_TRUE(GainLevel(10));
    // The gangway is looked up on every frame of the wait, up to twenty seconds, because it does
    // not come out in the same instant as the level.
    ASSERT_TRUE(Until([] { return Gangway()->GetGameObject()->ActiveSelf(); }, kSecond * 20)) << "no gangway came out";
    Frames(kSecond);  // its slide of half a second
    BridgeBehavior* gangway = Gangway();
    const engine::Vector3 at = gangway->GetTransform()->Position();
    // The distance to the open position is compared, so an error along any axis fails the check.
    EXPECT_NEAR((at - gangway->OpenPos()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(gangway->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(Ring()->GetGameObject()->ActiveSelf());

    ASSERT_NO_FATAL_FAILURE(Start());
    // Here too nothing is waited for: a gangway that slid out again after a restart would not yet
    // be at full scale.
    EXPECT_TRUE(Gangway()->GetGameObject()->ActiveSelf()) << "an opened travel point lost its gangway";
    EXPECT_NEAR(Gangway()->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(Ring()->GetGameObject()->ActiveSelf());
}

}  // namespace
