#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/RisingPitchSources.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/pool/Pool.h"
#include "game/economy/CurrencyParticleSystem.h"
#include "game/economy/JuicyBounce.h"
#include "game/economy/MoneyAudioHandler.h"
#include "game/economy/MoneyBehavior.h"
#include "game/economy/MoneyStackExplosionBehavior.h"
#include "game/economy/MoneyStackFlightBehavior.h"
#include "game/economy/MoneyUIManager.h"
#include "tests/support/EconomyTest.h"
#include "tests/support/MoneyCurrency.h"

// The money's feedback on its own: the burst of a collected stack and its hand-over to the
// screen bills, the curved flight of a paid-in bill, the screen bills' trails, the squash
// bounce, the coins of a payment and the rising spending sound.
namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary

class MoneyEffectsTest : public test_support::EconomyTest {
protected:
    MoneyEffectsTest() : EconomyTest(4) {}
    void TearDown() override {
        MoneyUIManager::ResetState();
        EconomyTest::TearDown();
    }

    GameObject* Bill(Vector3 at) {
        GameObject* bill = world.CreateGameObject("Bill");
        bill->GetTransform()->SetPosition(at);
        return bill;
    }

    // The game screen's overlay with its target and the authored screen bill.
    MoneyUIManager* ScreenBills() {
        GameObject* overlay = world.CreateGameObject("Flying Money");
        overlay->SetActive(false);
        auto* rect = overlay->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({1080, 1920});
        GameObject* target = world.CreateGameObject("Flying Target", overlay->GetTransform());
        auto* targetRect = target->AddComponent<engine::RectTransform>();
        targetRect->SetAnchoredPosition({84, -112});
        manager = overlay->AddComponent<MoneyUIManager>();
        manager->moneyTemplate = engine::TemplateRef::Load("templates/ui/FlyingMoney.json");
        manager->flyingTextParent = rect;
        manager->flyingTarget = targetRect;
        overlay->SetActive(true);
        return manager;
    }

    MoneyUIManager* manager = nullptr;
};

TEST_F(MoneyEffectsTest, ABillAtTheCentreRisesStraightUpAndEveryBillGoesBackWithinHalfASecond) {
    GameObject* stack = world.CreateGameObject("Stack");
    auto* burst = stack->AddComponent<MoneyStackExplosionBehavior>();
    GameObject* centred = Bill({0, 0, 0});
    std::vector<GameObject*> bills{centred};
    for (int i = 0; i < 99; ++i) bills.push_back(Bill({0.1f * static_cast<float>(i % 10), 1, 0.2f}));
    for (GameObject* b : bills) burst->Explode(b->GetTransform(), Vector3::Zero());
    EXPECT_EQ(burst->InFlight(), 100);

    float highest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        world.Step(kFrame);
        const Vector3 p = centred->GetTransform()->Position();
        EXPECT_FLOAT_EQ(p.x, 0.0f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        highest = std::max(highest, p.y);
    }
    EXPECT_GT(highest, 3.0f);      // up towards 6 to 8 units
    world.StepFrames(13, kFrame);  // 0.52 s in all
    EXPECT_EQ(burst->InFlight(), 0);
    for (GameObject* b : bills) {
        EXPECT_FALSE(b->ActiveSelf());
        EXPECT_EQ(b->GetTransform()->LocalScale(), Vector3::One());
    }
}

TEST_F(MoneyEffectsTest, EachBurstBillHandsOverOnceAtEightyPercentAndAtMost21ScreenBillsStartInASecond) {
    ScreenBills();
    GameObject* stack = world.CreateGameObject("Stack");
    auto* burst = stack->AddComponent<MoneyStackExplosionBehavior>();
    std::vector<GameObject*> bills;
    for (int i = 0; i < 30; ++i) bills.push_back(Bill({0.05f * static_cast<float>(i), 0.5f, 0}));
    for (GameObject* b : bills) burst->Explode(b->GetTransform(), {0, -1, 0});

    int before80 = 0;
    for (int frame = 0; frame < 40; ++frame) {
        world.Step(kFrame);
        // Up to 80 % of the shortest flight (0.4 s) no bill has handed over.
        if ((frame + 1) * kFrame < 0.32f) before80 += burst->HandedOver();
    }
    EXPECT_EQ(before80, 0);
    EXPECT_EQ(burst->HandedOver(), 30);  // each bill once
    EXPECT_EQ(manager->StartedCount(), 21);
    EXPECT_EQ(manager->DroppedCount(), 9);

    // The screen bills reach the counter and go back to their pool.
    world.StepFrames(120, kFrame);
    EXPECT_EQ(manager->FlyingCount(), 0);
}

TEST_F(MoneyEffectsTest, AScreenBillWithoutMotionHasItsControlPointAtItsStartAndFliesAt2000UnitsASecond) {
    ScreenBills();
    manager->AddMoney({0, 1, 5}, {0, 1, 5});
    ASSERT_EQ(manager->FlyingCount(), 1);
    GameObject* flying = nullptr;
    world.FindAll([&](GameObject* o) {
        if (auto* b = o->GetComponent<MoneyUIBehavior>(); b && b->IsFlying()) flying = o;
        return false;
    });
    ASSERT_NE(flying, nullptr);
    const MoneyUIBehavior* bill = flying->GetComponent<MoneyUIBehavior>();
    EXPECT_EQ(bill->Key(), bill->StartPos());
    EXPECT_FLOAT_EQ(bill->Duration(), (bill->StartPos() - Vector2{84, -112}).Magnitude() / 2000.0f);
}

TEST_F(MoneyEffectsTest, ATrailKeepsItsLastTenPointsNewestFirst) {
    TrailData trail(10);
    trail.AddPoint({0, 0});
    EXPECT_EQ(trail.GetArray(), (std::vector<Vector2>{{0, 0}}));
    for (int i = 1; i < 12; ++i) trail.AddPoint({static_cast<float>(i), 0});
    ASSERT_EQ(trail.Length(), 10);
    const std::vector<Vector2> points = trail.GetArray();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(points[static_cast<size_t>(i)].x, static_cast<float>(11 - i));
    trail.Clear();
    EXPECT_TRUE(trail.GetArray().empty());
}

TEST_F(MoneyEffectsTest, APaidInBillCurvesIntoItsSlotInDistanceOverTenSecondsAndBounces) {
    GameObject* stack = world.CreateGameObject("Stack");
    auto* flight = stack->AddComponent<MoneyStackFlightBehavior>();
    GameObject* bill = world.CreateGameObject("Bill", stack->GetTransform());
    auto* hooks = bill->AddComponent<MoneyBehavior>();
    const Vector3 from{0, 0, 0}, slot{3, 0, 4};  // 5 apart
    flight->Fly(bill->GetTransform(), from, slot);
    ASSERT_EQ(flight->Cases().size(), 1u);
    EXPECT_FLOAT_EQ(flight->Cases()[0].duration, 0.5f);

    bool leftTheLine = false;
    for (int frame = 0; frame < 31; ++frame) {  // 0.484 s: still in the air
        world.Step(kFrame);
        const Vector3 p = bill->GetTransform()->LocalPosition();
        if (p.y > 1.0f) leftTheLine = true;  // both control points lie 2 to 6 units up
    }
    EXPECT_TRUE(leftTheLine);
    EXPECT_EQ(hooks->ShmiakCount(), 0);
    world.StepFrames(2, kFrame);
    EXPECT_TRUE(flight->Cases().empty());
    EXPECT_EQ(bill->GetTransform()->LocalPosition(), slot);
    EXPECT_EQ(bill->GetTransform()->LocalEulerAngles(), Vector3::Zero());
    EXPECT_EQ(hooks->ShmiakCount(), 1);
}

// Three hits 0.05 s apart deepen the bounce up to its limit; after the last one ends the depth is
// back at 1 and the object at its rest scale. A restart resumes where the curve has the same
// scale, so the object never jumps.
TEST_F(MoneyEffectsTest, ABounceHitAgainGoesDeeperUpToItsLimitAndNeverJumps) {
    GameObject* body = world.CreateGameObject("Body");
    body->GetTransform()->SetLocalScale({2, 2, 2});
    JuicyBounce bounce;
    bounce.transform = body->GetTransform();
    bounce.bounceDuration = 0.25f;
    bounce.maxBounceDepth = 1.08f;
    bounce.bounceScaleX = engine::AnimationCurve({{0, 1, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    bounce.bounceScaleY = engine::AnimationCurve({{0, 1, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}});
    bounce.Bounce();
    EXPECT_EQ(body->GetTransform()->LocalScale(), (Vector3{2, 2, 2})) << "not active: no bounce";
    bounce.Activate();

    std::vector<float> depths;
    for (int i = 0; i < 3; ++i) {
        const float before = body->GetTransform()->LocalScale().x;
        bounce.Bounce();
        depths.push_back(bounce.BounceDepth());
        world.Step(0.0f);
        if (i > 0) {
            EXPECT_NEAR(body->GetTransform()->LocalScale().x, before, 0.08f) << "hit " << i;
        }
        world.Step(0.05f);
    }
    EXPECT_EQ(depths, (std::vector<float>{1.0f, 1.05f, 1.08f}));
    bounce.Bounce();
    EXPECT_FLOAT_EQ(bounce.BounceDepth(), 1.08f);
    world.StepFrames(20, 0.05f);
    EXPECT_FLOAT_EQ(bounce.BounceDepth(), 1.0f);
    EXPECT_FLOAT_EQ(bounce.BounceValue(), 0.0f);
    EXPECT_EQ(body->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(MoneyEffectsTest, TheBounceStartSearchFindsTheEarliestTimeWithTheSameValue) {
    const engine::AnimationCurve curve({{0, 1, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(JuicyBounce::GetStartBounceTime(curve, 0), 0.0f);
    // On the way down at 0.8 the same scale was first reached on the way up.
    const float t = JuicyBounce::GetStartBounceTime(curve, 0.8f);
    EXPECT_LT(t, 0.5f);
    EXPECT_NEAR(curve.Evaluate(t), curve.Evaluate(0.8f), 0.01f);
}

TEST_F(MoneyEffectsTest, ACoinFliesHalfASecondPerUnitAndLandsWhereItsTargetStoodAtTheStart) {
    // The coins come from the money currency's flying model pool.
    test_support::StartMoneyCurrencyWithModel(world);
    GameObject* player = world.CreateGameObject("Player");
    auto* coins = player->AddComponent<CurrencyParticleSystem>();
    GameObject* zone = world.CreateGameObject("Zone");
    zone->GetTransform()->SetPosition({4, 2, 0});
    coins->SpawnParticle(Currency::Type::Money, {0, 2, 0}, zone->GetTransform());
    ASSERT_EQ(coins->InFlight(), 1);
    zone->GetTransform()->SetPosition({10, 2, 0});  // a moving target is not followed

    GameObject* coin = nullptr;
    world.FindAll([&](GameObject* o) {
        if (o->Name().find("Money") != std::string::npos && o->ActiveSelf()) coin = o;
        return false;
    });
    ASSERT_NE(coin, nullptr);
    world.StepFrames(64, kFrame);  // 1 s: half way, eased progress 0.5
    const auto data = CurrencyParticleSystem::Compute({{0, 2, 0, 1}, {0, 5, 0, 0}, {4, 2, 0, 2}, {}, {}});
    EXPECT_NEAR(data.position.x, 1.0f, 1e-4f);  // the middle of the curve through (0, 7, 0)
    EXPECT_NEAR(data.position.y, 4.5f, 1e-4f);
    EXPECT_TRUE(coin->ActiveSelf());
    world.StepFrames(63, kFrame);
    EXPECT_NEAR((coin->GetTransform()->Position() - Vector3{4, 2, 0}).Magnitude(), 0.0f, 0.01f);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(coins->InFlight(), 0);
    EXPECT_FALSE(coin->ActiveSelf());
}

// 25 payments 0.1 s apart climb through the steps 0 to 20 and then cycle from 15; a payment
// inside the cooldown plays nothing and leaves the step; 0.6 s of quiet starts low again.
TEST_F(MoneyEffectsTest, TheSpendingSoundRisesOverTwentyPaymentsAndThenCyclesTheTopSteps) {
    const RisingPitchSources::Settings settings = MoneyAudioHandler::Settings();
    RisingPitchSources::Run run;
    std::vector<int> steps;
    std::vector<float> pitches;
    double now = 10.0;
    for (int i = 0; i < 25; ++i, now += 0.1) {
        float pitch = 0;
        ASSERT_TRUE(RisingPitchSources::Advance(run, now, settings, pitch)) << i;
        steps.push_back(run.pitchStep);
        pitches.push_back(pitch);
        float none = 0;
        EXPECT_FALSE(RisingPitchSources::Advance(run, now + 0.05, settings, none)) << "inside the cooldown";
    }
    std::vector<int> expected;
    for (int s = 0; s <= 20; ++s) expected.push_back(s);
    for (int s : {15, 16, 17, 18}) expected.push_back(s);
    EXPECT_EQ(steps, expected);
    EXPECT_FLOAT_EQ(pitches.front(), 1.0f);
    EXPECT_FLOAT_EQ(pitches[10], 2.0f);
    EXPECT_FLOAT_EQ(pitches[20], 3.0f);
    EXPECT_FLOAT_EQ(pitches[21], 2.5f);
    float pitch = 0;
    ASSERT_TRUE(RisingPitchSources::Advance(run, now + 0.6, settings, pitch));
    EXPECT_FLOAT_EQ(pitch, 1.0f);
}

}  // namespace
