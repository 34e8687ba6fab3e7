/*
 * Checks the coroutine helpers and the small utilities around them: routines, steps, tweens,
 * easing curves, the object pool, list lookup and asset ids. A step is a callable that returns
 * true while it has more to do; tests either hand it to the running world and step frames, or call
 * it in a loop themselves. Much of this state belongs to the process and not to a test, so the
 * fixture resets it on both sides of each test and builds a new world in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "game/characters/PeopleRegistration.h"
#include "services/meta/Easing.h"
#include "services/meta/IdentifiedDataAsset.h"
#include "services/meta/MetaExtensions.h"
#include "services/meta/PoolManager.h"
#include "services/meta/Routine.h"
#include "services/meta/Tween.h"

namespace {

using namespace OrielGames::Internal::MetaSystems;
using engine::LogCapture;

// An empty component that gives a routine an owner in the world.
class Host final : public engine::Component {};

class RoutineUtilitiesTest : public ::testing::Test {
protected:
    // The order matters: a reset after the registrations could undo them, and the world is built
    // once the component and model types are known.
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::RegisterEngineComponents();
        Brightwell::HarborFalcon::RegisterModelTypes();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        engine::ProcessState::ResetAll();
    }
    void Frame(float dt = 0.1f) { world->Step(dt); }

    std::unique_ptr<engine::World> world;
};

TEST_F(RoutineUtilitiesTest, ARoutineRunsItsStepsInOrderAndTheNextStepStartsInTheFrameTheLastEnded) {
    Host* host = world->CreateGameObject("Host")->AddComponent<Host>();
    std::vector<std::string> calls;
    int frame = 0;
    Routine routine;
    // The lambdas read frame by reference, so each label shows the frame in which its step ran,
    // not the one in which it was queued.
    routine.Then([&] { calls.push_back("a@" + std::to_string(frame)); }).Delay(0.5f).Then([&] {
        calls.push_back("b@" + std::to_string(frame));
    });
    routine.Start(host);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@0"})) << "the first step runs inside Start";
    // 0.125 has an exact binary form, so four steps sum to exactly 0.5 and the result does not
    // hang on rounding. The bound of 10 keeps a stuck routine from looping forever.
    for (frame = 1; frame <= 10 && !routine.IsCompleted(); ++frame) Frame(0.125f);
    // Four frames of 0.125 s sum to 0.5 s: the fifth finds the delay over and runs b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a@0", "b@5"}));
    EXPECT_TRUE(routine.IsCompleted());

    LogCapture log;
    routine.Reset();
    EXPECT_TRUE(log.Contains("Resetting a Routine is not supported."));
}

TEST_F(RoutineUtilitiesTest, ARoutineWhoseHostIsGoneRunsOnTheHiddenProxyAndStopsWhenAsked) {
    engine::GameObject* object = world->CreateGameObject("Host");
    // A Ref reads null once its component is gone, where a raw pointer would dangle. Start is
    // therefore given a real null host below.
    engine::Ref<Host> host(object->AddComponent<Host>());
    world->Destroy(object);
    Frame();
    ASSERT_EQ(host.Get(), nullptr);

    int ticks = 0;
    Routine routine;
    // The condition counts its own evaluations: one inside Start and one in each of two frames
    // gives 3. It is far from 100, so Stop is what ends the routine.
    routine.If([&] { return ++ticks >= 100; });
    routine.Start(host.Get());
    ASSERT_NE(world->Find("CoroutineProxy"), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(ticks, 3);
    routine.Stop();
    Frame();
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(routine.IsCompleted());
}

TEST_F(RoutineUtilitiesTest, MapTakesOneFramePerElementAndParallelRunsUntilTheLongestEnds) {
    std::vector<int> seen;
    // Element 4 is handled inside Start, and 5 and 6 in the two frames that follow. One more frame
    // passes before the running count is checked.
    CoroutineCore::Start(Utility::Map<int>({4, 5, 6}, [&](const int& v) { seen.push_back(v); }), nullptr);
    EXPECT_EQ(seen, (std::vector<int>{4}));
    Frame();
    Frame();
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6}));
    Frame();
    EXPECT_EQ(CoroutineCore::RunningCount(), 0u);

    int shortRuns = 0, longRuns = 0;
    // The short step returns true once and false on its second call; the long one returns true
    // three times and false on its fourth. Parallel thus returns true three times, which is what
    // frames counts.
    Step parallel = Utility::Parallel({Step([&] { return ++shortRuns < 2; }), Step([&] { return ++longRuns < 4; })});
    int frames = 0;
    while (parallel()) ++frames;
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(shortRuns, 2) << "an ended step is not advanced again";
    EXPECT_EQ(longRuns, 4);
}

TEST_F(RoutineUtilitiesTest, AnActionOnAWorkerTaskIsWaitedForFrameByFrame) {
    // Atomic because the worker writes it while this thread may read it. The action captures it by
    // reference, so the loop must see the step end before the test returns.
    std::atomic<bool> ran{false};
    Step step = Utility::ThreadedAction([&] { ran = true; });
    while (step()) {
    }
    EXPECT_TRUE(ran);
}

TEST_F(RoutineUtilitiesTest, AFloatTweenEndsExactlyOnItsTargetThroughItsEasing) {
    std::vector<float> values;
    Step tween = Tween::FloatTween(
        0.0f, 10.0f, 0.4f, [&](const float& v) { values.push_back(v); }, &Easing::QuadraticOut);
    int frames = 0;
    // Time passes before the tween is first advanced, so the first value is for 0.1 of 0.4 s.
    // Progress 0.25 eases to 0.4375, which gives 4.375.
    do {
        Frame(0.1f);
        ++frames;
    } while (tween() && frames < 20);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 10.0f);
    EXPECT_FLOAT_EQ(values.front(), 10.0f * Easing::QuadraticOut(0.25f));
}

TEST(MetaEasing, TheWalletsCurvesStartAtZeroEndAtOneAndTheBackOvershoots) {
    for (Easing::Function f : {&Easing::Linear, &Easing::QuadraticOut, &Easing::BackOut, &Easing::BounceOut,
                               &Easing::ElasticOut, &Easing::CubicInOut, &Easing::ExponentialInOut}) {
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(Easing::QuadraticOut(0.5f), 0.75f);
    EXPECT_GT(Easing::BackOut(0.7f), 1.0f);
    // Worked through: k is -0.3 and k * k is 0.09; the bracket is about 0.891, so the result is
    // about 1.080, past the target of 1.
    const float k = 0.7f - 1.0f, s = 1.70158f;
    EXPECT_FLOAT_EQ(Easing::BackOut(0.7f), k * k * ((s + 1) * k + s) + 1);
}

TEST_F(RoutineUtilitiesTest, ThePoolMakesItsObjectOnDemandReusesReleasedInstancesAndIgnoresStrangers) {
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    const engine::TemplateRef hat = engine::TemplateRef::Load("templates/customers/Hat.json");
    ASSERT_TRUE(hat);
    engine::GameObject* first = OrielPool::Spawn(hat);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(world->Find("PoolHat"), nullptr);
    EXPECT_EQ(first->Name(), "Hat_0");
    OrielPool::Release(first);
    EXPECT_FALSE(first->ActiveSelf());
    // Getting the same pointer back proves reuse. It also leaves the instance in use, which the
    // capacity check below relies on.
    EXPECT_EQ(OrielPool::Spawn(hat), first);

    engine::GameObject* stranger = world->CreateGameObject("Stranger");
    OrielPool::Release(stranger);
    EXPECT_TRUE(stranger->ActiveSelf());

    // The one instance is out, so a capacity of 1 is already used up and the next Spawn logs and
    // returns null.
    OrielPool::PoolOf(hat)->capacity = 1;
    LogCapture log;
    EXPECT_EQ(OrielPool::Spawn(hat), nullptr);
    EXPECT_TRUE(log.Contains("Not enough capacity in pool to instantiate :Hat"));
}

TEST(MetaExtensions, IndexOfItemFindsTheFirstEqualElementOrGivesMinusOne) {
    const std::vector<int> items{3, 5, 5};
    EXPECT_EQ(ArrayExtensionMethods::IndexOfItem(&items, 5), 1);
    EXPECT_EQ(ArrayExtensionMethods::IndexOfItem(&items, 9), -1);
    LogCapture log;
    // The cast gives the null pointer its vector type, which a bare nullptr does not carry.
    EXPECT_EQ(ArrayExtensionMethods::IndexOfItem(static_cast<const std::vector<int>*>(nullptr), 5), -1);
    EXPECT_TRUE(log.Contains("IndexOfItem Caused: source collection is null"));
}

TEST(IdentifiedDataAssetTest, EveryLiveAssetHasItsOwnIdAndAGoneOneLeavesTheRegistry) {
    IdentifiedDataAsset::ResetState();
    IdentifiedDataAsset fresh, original, copy;
    fresh.Register();
    EXPECT_EQ(fresh.InternalID().size(), 36u);
    EXPECT_GT(fresh.createdAtTicks, 0);

    // Two assets with one id, as after copying a file. The first to register keeps the id and the
    // second is given another.
    original.internalId = copy.internalId = "b7d2c1e0-0000-4000-8000-000000000001";
    original.Register();
    copy.Register();
    EXPECT_EQ(original.InternalID(), "b7d2c1e0-0000-4000-8000-000000000001");
    EXPECT_NE(copy.InternalID(), original.InternalID()) << "a copy of a file gets an id of its own";
    EXPECT_EQ(IdentifiedDataAsset::Find(original.InternalID()), &original);

    {
        // The inner scope ends this asset's life before the lookup, so Find must return null and
        // not a pointer to a dead object.
        IdentifiedDataAsset gone;
        gone.internalId = "gone";
        gone.Register();
    }
    EXPECT_EQ(IdentifiedDataAsset::Find("gone"), nullptr);
    IdentifiedDataAsset::ResetState();
}

}  // namespace
