#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/AssetRef.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/Tween.h"
#include "game/port/DistanceToggle.h"
#include "game/session/GameRegistry.h"
#include "game/tutorials/NavigationArrowController.h"
#include "game/tutorials/TutorialArrowCase.h"
#include "game/tutorials/TutorialController.h"

// The guide arrows on the authored templates: the line from the player towards a place, the
// ground arrow at his feet, and the floating arrow over a target.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;

constexpr float kFrame = 1.0f / 64;

class GuideArrowsTest : public ::testing::Test {
protected:
    GuideArrowsTest() {
        engine::ProcessState::ResetAll();
        RegisterGame();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        world = std::make_unique<engine::World>();
        world->CreateGameObject("Tween")->AddComponent<Tween>()->Init(64, 8, 8, false);
        world->CreateGameObject("Pools")->AddComponent<PoolManager>()->Initialise();
        player = world->CreateGameObject("Player")->GetTransform();
        auto* controller = world->CreateGameObject("TutorialController")->AddComponent<TutorialController>();
        controller->arrowPrefab = engine::TemplateRef::Load("templates/guide/TutorialArrow.json");
        controller->navigationArrowController.arrowPrefab =
            engine::TemplateRef::Load("templates/guide/NavigationArrow.json");
        controller->navigationArrowController.lineArrowPrefab =
            engine::TemplateRef::Load("templates/guide/LineNavigationArrow.json");
        controller->Initialise();
        DistanceToggle::Initialise(player);
    }
    ~GuideArrowsTest() override {
        world.reset();
        engine::ProcessState::ResetAll();
    }
    void Step(float seconds) {
        for (int i = static_cast<int>(std::lround(seconds / kFrame)); i > 0; --i) world->Step(kFrame);
    }

    std::unique_ptr<engine::World> world;
    engine::Transform* player = nullptr;
};

// The line starts at the player at height 1 and stops two units short of the place: behind the
// player for a place closer than that. It follows the player and faces the place.
TEST_F(GuideArrowsTest, TheLineRunsFromThePlayerToTwoUnitsShortOfThePlace) {
    struct Case {
        Vector3 target;
        float depth;
    };
    for (const Case& c : {Case{{0, 0, 30}, 28}, Case{{-16, 0, 12}, 18}, Case{{1.5f, 0, 0}, -0.5f}}) {
        SCOPED_TRACE(c.depth);
        player->SetPosition({0, 0, 0});
        auto arrow = NavigationArrowController::RegisterLineArrow(player, c.target);
        ASSERT_NE(arrow, nullptr);
        Step(kFrame);
        ASSERT_EQ(arrow->LinePositions().size(), 2u);
        EXPECT_EQ(arrow->LinePositions()[0], (Vector3{0, 1, 0}));
        EXPECT_NEAR(arrow->LinePositions()[1].z, c.depth, 1e-4f);
        EXPECT_FLOAT_EQ(arrow->LinePositions()[1].y, 1.0f);
        // Faces the place across the ground.
        const Vector3 ahead = arrow->ArrowTransform()->Forward();
        const Vector3 to = (Vector3{c.target.x, 0, c.target.z}).Normalized();
        EXPECT_NEAR(ahead.x, to.x, 1e-3f);
        EXPECT_NEAR(ahead.z, to.z, 1e-3f);
        // The player walks on; the line comes with him and is shorter.
        player->SetPosition({0, 0, 1});
        Step(kFrame);
        EXPECT_EQ(arrow->ArrowTransform()->Position(), (Vector3{0, 0, 1}));
        EXPECT_NEAR(arrow->LinePositions()[1].z, (c.target - Vector3{0, 0, 1}).Magnitude() - 2, 1e-4f);
        arrow->DisableArrow();
        Step(0.5f);
    }
}

// Shown at half strength far from the place; faded out within twelve units (the distance
// toggles' next scan) and back when the player walks away.
TEST_F(GuideArrowsTest, TheLineFadesOutNearThePlaceAndBackAway) {
    auto far = NavigationArrowController::RegisterLineArrow(player, {0, 0, 30});
    auto near = NavigationArrowController::RegisterLineArrow(player, {0, 0, 12});
    ASSERT_TRUE(far && near);
    EXPECT_FLOAT_EQ(far->Alpha(), 0.0f) << "a new line fades in from nothing";
    Step(0.5f);
    EXPECT_FLOAT_EQ(far->Alpha(), LineNavigationArrowCase::DEFAULT_ALPHA);
    EXPECT_FALSE(far->IsVisible());
    EXPECT_TRUE(near->IsVisible()) << "twelve units counts as near";
    EXPECT_FLOAT_EQ(near->Alpha(), 0.0f);

    player->SetPosition({0, 0, 26});  // four units from the far place, fourteen from the near one
    Step(0.6f);
    EXPECT_TRUE(far->IsVisible());
    EXPECT_FLOAT_EQ(far->Alpha(), 0.0f);
    EXPECT_FALSE(near->IsVisible());
    EXPECT_FLOAT_EQ(near->Alpha(), LineNavigationArrowCase::DEFAULT_ALPHA);
}

// Switched off twice, it fades once, leaves the list on the next late update and its object
// goes back to the pool when the fade is over; the toggles no longer see it.
TEST_F(GuideArrowsTest, ALineSwitchedOffTwiceFadesOnceAndIsDropped) {
    auto arrow = NavigationArrowController::RegisterLineArrow(player, {0, 0, 30});
    auto other = NavigationArrowController::RegisterLineArrow(player, {0, 0, 40});
    Step(0.5f);
    ASSERT_EQ(NavigationArrowController::ActiveArrowsCount(), 2);
    const int toggles = DistanceToggle::Count();
    engine::GameObject* object = arrow->ArrowObject();
    arrow->DisableArrow();
    arrow->DisableArrow();
    EXPECT_TRUE(arrow->IsTargetReached());
    EXPECT_FALSE(arrow->IsShowing());
    EXPECT_EQ(DistanceToggle::Count(), toggles - 1);
    Step(kFrame);
    EXPECT_EQ(NavigationArrowController::ActiveArrowsCount(), 1);
    EXPECT_EQ(NavigationArrowController::ActiveArrows()[0], other);
    EXPECT_TRUE(object->ActiveSelf()) << "gone before its fade";
    arrow.reset();  // its user forgets it: the fade still ends
    Step(0.5f);
    EXPECT_FALSE(object->ActiveSelf()) << "the faded line stayed out of its pool";
    // The pool hands the object out again.
    auto next = NavigationArrowController::RegisterLineArrow(player, {0, 0, 50});
    EXPECT_EQ(next->ArrowObject(), object);
}

// The ground arrow stays at the player's feet and turns towards the place a little each frame.
TEST_F(GuideArrowsTest, TheGroundArrowTurnsTowardsThePlaceOverFrames) {
    auto arrow = NavigationArrowController::RegisterArrow(player, {30, 0, 0});
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->GraphicsTransform(), nullptr);
    EXPECT_EQ(arrow->GraphicsTransform()->LocalScale(), Vector3::Zero()) << "it grows in";
    Step(0.5f);
    EXPECT_NEAR(arrow->GraphicsTransform()->LocalScale().x, 1.0f, 1e-4f);
    player->SetPosition({0, 0, -30});  // now the place lies half a right angle further round
    Step(kFrame);
    const Vector3 once = arrow->ArrowTransform()->Forward();
    EXPECT_GT(once.z, 0.0f) << "it turned at once instead of over frames";
    EXPECT_EQ(arrow->ArrowTransform()->Position(), (Vector3{0, 0, -30}));
    Step(3.0f);
    const Vector3 later = arrow->ArrowTransform()->Forward();
    const Vector3 to = Vector3{30, 0, 30}.Normalized();
    EXPECT_NEAR(later.x, to.x, 1e-2f);
    EXPECT_NEAR(later.z, to.z, 1e-2f);
}

// The floating arrow: made at the place at full size, popped in from nothing; hidden during
// its pop-in it shrinks from where it got to, and is back in the pool at the end.
TEST_F(GuideArrowsTest, AFloatingArrowHiddenWhileItPopsInShrinksFromItsSize) {
    auto arrow = TutorialController::CreateTutorialArrow({4, 10, 2});
    ASSERT_NE(arrow, nullptr);
    engine::GameObject* object = arrow->ArrowObject();
    EXPECT_EQ(arrow->Position(), (Vector3{4, 10, 2}));
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::One());
    arrow->Show();
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::Zero());
    Step(0.15f);
    const float midway = object->GetTransform()->LocalScale().x;
    ASSERT_GT(midway, 0.2f);
    ASSERT_LT(midway, 0.95f);
    bool hidden = false;
    arrow->Hide([&] { hidden = true; });
    Step(kFrame);
    EXPECT_LT(object->GetTransform()->LocalScale().x, midway) << "the pop-in went on";
    EXPECT_TRUE(object->ActiveSelf());
    Step(0.4f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(arrow->IsDisabled());

    // Without a callback it only goes back to the pool.
    auto second = TutorialController::CreateTutorialArrow({0, 10, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ArrowObject(), object) << "the pool did not hand its arrow out again";
    second->Hide();
    Step(0.4f);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
