// The small developer and scenery pieces beside the customers and the player: the angry figure,
// the never-filled flight list, the step calculator, and the trader rule of the market dock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/AngryCustomer.h"
#include "game/characters/FlightBehavior.h"
#include "game/characters/MovementCalculator.h"
#include "game/port/MarketPierBehavior.h"

using namespace Brightwell::HarborFalcon;

namespace {

// The figure is set up while inactive and then switched on, so the animator and the id are
// complete before the figure picks its pose. One step later the state shows which trigger was
// fired.
TEST(CustomerAreaPiecesTest, AnAngryFigureTakesThePoseOfItsId) {
    engine::World world;
    engine::GameObject* figure = world.CreateGameObject("Angry Customer");
    figure->SetActive(false);
    auto* animator = figure->AddComponent<engine::Animator>();
    for (const char* trigger : {"Angry 1", "Angry 12"}) {
        engine::AnimatorParameter p;
        p.name = trigger;
        animator->Parameters().push_back(p);
    }
    for (const char* state : {"Idle", "Angry1", "Angry12"}) {
        engine::AnimatorState s;
        s.name = state;
        s.length = 1;
        animator->States().push_back(s);
    }
    // Trigger names carry a space and state names do not. "Angry 1" is also a prefix of "Angry
    // 12", so having both shows that the whole id is used.
    for (auto [trigger, state] : {std::pair{"Angry 1", "Angry1"}, std::pair{"Angry 12", "Angry12"}}) {
        engine::AnimatorTransition t;
        t.to = state;
        t.conditions.push_back({trigger});
        animator->Transitions().push_back(t);
    }
    animator->SetDefaultState("Idle");
    figure->AddComponent<AngryCustomer>()->id = 12;

    figure->SetActive(true);
    world.Step(1.0f / 60);
    EXPECT_TRUE(animator->IsInState("Angry12")) << animator->CurrentStateName();
}

TEST(CustomerAreaPiecesTest, TheFlightListStaysEmpty) {
    engine::World world;
    engine::GameObject* area = world.CreateGameObject("Customers");
    auto* flights = area->AddComponent<FlightBehavior>();
    // A call with a real transform and two different points still leaves the list empty.
    flights->AddItem(area->GetTransform(), {0, 0, 0}, {1, 2, 3});
    EXPECT_TRUE(flights->Flights().empty());
}

TEST(CustomerAreaPiecesTest, TheStepCalculatorEndsWhereTheAngleAndSpeedLead) {
    struct Case {
        float startX, startY, speed, angle, x, y;
    };
    // The expected end is x = startX + speed * sin(angle), y = startY + speed * cos(angle). From
    // (1, 1) with speed 2 at 90 degrees that gives (1 + 2, 1 + 0) = (3, 1).
    const Case cases[] = {
        {0, 0, 2, 0, 0, 2},     // 0 degrees is straight along +y
        {1, 1, 2, 90, 3, 1},    // 90 degrees turns to +x
        {0, 0, 1, 180, 0, -1},  // and 180 back
        {5, -3, 0, 45, 5, -3},  // no speed, no step
        {0, 0, std::sqrt(2.0f), -45, -1, 1},
    };
    engine::World world;
    auto* calc = world.CreateGameObject("Calculator")->AddComponent<MovementCalculator>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        calc->startX = c.startX;
        calc->startY = c.startY;
        calc->speed = c.speed;
        calc->angle = c.angle;
        // A new capture for each case keeps an earlier case's log line from satisfying this one's
        // check.
        engine::LogCapture log;
        calc->Button();
        // The tolerance absorbs float rounding, since the cosine of 90 degrees does not come out
        // as exactly 0.
        EXPECT_NEAR(calc->resultX, c.x, 1e-5f);
        EXPECT_NEAR(calc->resultY, c.y, 1e-5f);
        EXPECT_TRUE(log.ContainsSubstring(" : ")) << "the result is logged as x : y";
    }
}

TEST(CustomerAreaPiecesTest, OnlyTheMarketWorkersAreTraders) {
    for (std::int32_t t = 0; t < kWorkerTypeCount; ++t) {
        SCOPED_TRACE(t);
        // Traders are the values 5 to 9, both ends included. The check uses raw numbers, so
        // reordering WorkerType breaks it.
        EXPECT_EQ(MarketPierBehavior::IsTrader(static_cast<WorkerType>(t)), t >= 5 && t <= 9);
    }
}

}  // namespace
