/*
 * Pins down how the tween runner advances, pauses, completes, kills and stores its cases. A
 * started case takes the next slot in the array of its loop, a pass moves it forward, and a kill
 * is queued until a pass empties the slot; the gap is closed at the start of a later pass. Most
 * tests step the fixture's world and then compare the probe's log, the collected values or the
 * loop's bookkeeping with the expected ones. The steps are mostly exact binary fractions, so many
 * results can be compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/tween/Tween.h"
#include "framework/tween/TweenFixture.h"

using namespace Brightwell;
using tween_test::TweenFixture;
using Strings = std::vector<std::string>;

namespace {

TEST_F(TweenFixture, ZeroDurationCompletesInItsFirstPassWithOneInvokeAtOne) {
    // Nothing is divided by the zero duration in a way that shows: the state goes straight to 1,
    // followed by the final write and then the callback, in that order.
    StartProbe(0);
    world.Step(0.25f);
    EXPECT_EQ(log, (Strings{"invoke 1 0.25", "final", "done"}));
    // The second step shows that a finished case is not run again and no longer counts.
    world.Step(0.25f);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(Tween::Loop(TweenType::Update)->tweensCount, 0);
}

TEST_F(TweenFixture, ProgressInvokesEveryPassAndReachesExactlyOne) {
    auto p = StartProbe(0.5f);
    world.StepFrames(3, 0.125f);
    EXPECT_EQ(log, (Strings{"invoke 0.25 0.125", "invoke 0.5 0.125", "invoke 0.75 0.125"}));
    // Each step adds 0.125 / 0.5 = 0.25, so the fourth pass completes the case and the fifth must
    // add nothing to the log.
    world.StepFrames(2, 0.125f);
    EXPECT_EQ(log, (Strings{"invoke 0.25 0.125", "invoke 0.5 0.125", "invoke 0.75 0.125", "invoke 1 0.125", "final",
                            "done"}));
    EXPECT_TRUE(p->isCompleted);
    // -1 marks a case that no longer holds a slot.
    EXPECT_EQ(p->activeId, -1);
}

TEST_F(TweenFixture, DelayedCallRunsAtOnceWithoutDelayOtherwiseWhenProgressReachesOne) {
    int calls = 0;
    EXPECT_EQ(Tween::DelayedCall(0, [&] { ++calls; }), nullptr);
    EXPECT_EQ(Tween::DelayedCall(-1, [&] { ++calls; }), nullptr);
    EXPECT_EQ(Tween::DelayedCall(0, nullptr), nullptr);
    // A delay of zero or less runs the callback inside the call itself and creates no case. The
    // third call had no callback to run, hence 2.
    EXPECT_EQ(calls, 2);

    int64_t firedIn = 0;
    auto c = Tween::DelayedCall(0.5f, [&] { firedIn = engine::Time::FrameCount(); });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->duration, 0.5f);
    world.StepFrames(6, 0.125f);
    // 0.5 s at 0.125 s a step is reached in the fourth frame of this new world.
    EXPECT_EQ(firedIn, 4);
}

TEST_F(TweenFixture, TimeScaleZeroFreezesScaledCasesAndTheirDelaysButNotUnscaledOnes) {
    std::vector<float> scaled, unscaled;
    auto s = Tween::DoFloat(0, 1, 1, [&](float v) { scaled.push_back(v); });
    s->SetDelay(0.25f);
    auto u = Tween::DoFloat(
        0, 1, 1, [&](float v) { unscaled.push_back(v); }, true);
    world.SetTimeScale(0);
    world.StepFrames(3, 0.25f);
    EXPECT_TRUE(scaled.empty());
    // currentDelay counts up from 0 towards the delay, so 0 means that none of it has been used.
    EXPECT_EQ(s->currentDelay, 0.0f);
    EXPECT_EQ(s->state, 0.0f);
    EXPECT_EQ(unscaled, (std::vector<float>{0.25f, 0.5f, 0.75f}));

    world.SetTimeScale(1);
    world.Step(0.25f);  // uses the delay up
    EXPECT_TRUE(scaled.empty());
    world.Step(0.25f);
    EXPECT_EQ(scaled, (std::vector<float>{0.25f}));
}

TEST_F(TweenFixture, DelayIsUsedUpInAPassWithoutProgressAndTheOvershootIsDropped) {
    std::vector<float> values;
    // The delay takes four passes, then each pass adds 0.25 / 0.5 = 0.5 of progress, which is why
    // the case needs two more.
    Tween::DoFloat(0, 1, 0.5f, [&](float v) { values.push_back(v); })->SetDelay(1);
    world.StepFrames(4, 0.25f);  // 0.25, 0.5, 0.75, 1.0 of delay
    EXPECT_TRUE(values.empty());
    world.Step(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.5f}));
    world.Step(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 1.0f})) << "the eased 1, then the final value";

    // A step that overshoots the delay still starts the progress only in the next pass.
    values.clear();
    Tween::DoFloat(0, 1, 1, [&](float v) { values.push_back(v); })->SetDelay(0.1f);
    world.Step(0.25f);
    EXPECT_TRUE(values.empty());
    world.Step(0.25f);
    // The 0.15 s left over from the first step is lost: the value is 0.25 and not 0.4.
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
}

TEST_F(TweenFixture, CompleteDuringTheDelayCompletesInTheNextPassWithoutInvoke) {
    auto p = StartProbe(1);
    p->SetDelay(1);
    world.Step(0.25f);
    // Complete lifts the pause, as otherwise the case would wait for a resume. It leaves the final
    // write and the callback to the next pass, which also skips the rest of the delay.
    p->Pause()->Complete();
    EXPECT_FALSE(p->isPaused);
    world.Step(0.25f);
    EXPECT_EQ(log, (Strings{"final", "done"}));
}

TEST_F(TweenFixture, PausedCasesWaitUntilResumed) {
    auto a = StartProbe(1);
    auto late = StartProbe(1, TweenType::LateUpdate);
    Tween::PauseAll();
    world.StepFrames(2, 0.25f);
    EXPECT_TRUE(log.empty());
    Tween::Resume(TweenType::Update);
    world.Step(0.25f);
    // The update case alone has moved, because resuming one loop leaves the late case paused.
    EXPECT_EQ(log, (Strings{"invoke 0.25 0.25"}));
    Tween::ResumeAll();
    a->Pause();
    world.Step(0.25f);
    // The second entry has to come from the late case: the update case stands at 0.25 already and
    // would have logged 0.5.
    EXPECT_EQ(log, (Strings{"invoke 0.25 0.25", "invoke 0.25 0.25"})) << "only the late case moved";
}

// One row of the growth table: how many cases to start in which loop, the array length expected
// afterwards, and the last warning with the number of warnings, or null and 0 when the array was
// large enough.
struct GrowthCase {
    TweenType type;
    int started;
    size_t size;
    const char* warning;
    int warnings;
};

// The array grows when a case finds no free place, not when the last place is taken: 300 cases fit
// into 300, the 301st makes it 350 and the 351st makes it 400, with one warning for each growth.
TEST_F(TweenFixture, FullArraysGrowByFiftyWithAWarning) {
    const GrowthCase cases[] = {
        {TweenType::Update, 300, 300, nullptr, 0},
        {TweenType::Update, 301, 350,
         "[Tween]: The amount of the tweens (update) was adjusted. Current size - 350. Change the default amount to "
         "prevent performance leak!",
         1},
        {TweenType::Update, 351, 400,
         "[Tween]: The amount of the tweens (update) was adjusted. Current size - 400. Change the default amount to "
         "prevent performance leak!",
         2},
        {TweenType::FixedUpdate, 31, 80,
         "[Tween]: The amount of the tweens (fixed) was adjusted. Current size - 80. Change the default amount to "
         "prevent performance leak!",
         1},
        {TweenType::LateUpdate, 1, 50,
         "[Tween]: The amount of the tweens (late) was adjusted. Current size - 50. Change the default amount to "
         "prevent performance leak!",
         1},
    };
    for (const GrowthCase& g : cases) {
        // A new Init gives each row arrays of the starting lengths 300, 30 and 0, so the growth of
        // one row does not carry over into the next.
        runner->Init(300, 30, 0, false);
        engine::LogCapture capture;
        std::vector<std::shared_ptr<TweenCase>> keep;
        for (int i = 0; i < g.started; ++i) keep.push_back(Tween::DoFloat(0, 1, 10, nullptr, false, g.type));
        const TweenLoop* loop = Tween::Loop(g.type);
        EXPECT_EQ(loop->tweens.size(), g.size) << g.started;
        EXPECT_EQ(loop->tweensCount, g.started);
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), g.warnings) << g.started;
        if (g.warning) {
            EXPECT_TRUE(capture.Contains(g.warning)) << g.warning;
        }
        // Slots are handed out in starting order, and growing must not renumber the cases already
        // stored.
        for (int i = 0; i < g.started; ++i) EXPECT_EQ(keep[i]->activeId, i);
    }
}

TEST_F(TweenFixture, CompactionKeepsTheOrderOfTheSurvivors) {
    std::vector<std::shared_ptr<TweenCase>> cases;
    for (int i = 0; i < 7; ++i) cases.push_back(Tween::DoFloat(0, 1, 10, nullptr));
    cases[2]->Kill();
    cases[5]->Kill();
    const TweenLoop& loop = *Tween::Loop(TweenType::Update);
    EXPECT_EQ(loop.tweensCount, 7) << "a kill outside a pass only queues";

    world.Step(0.25f);  // removes the two
    EXPECT_EQ(loop.tweensCount, 5);
    EXPECT_TRUE(loop.requiresActiveReorganization);
    // The lowest emptied slot, from which the next compaction has to start; the slots below it
    // have no gap.
    EXPECT_EQ(loop.reorganizeFromID, 2);
    EXPECT_EQ(loop.tweens[2], nullptr);
    EXPECT_EQ(loop.tweens[5], nullptr);
    EXPECT_EQ(cases[2]->activeId, -1);
    EXPECT_EQ(cases[5]->activeId, -1);

    world.Step(0.25f);  // compacts first
    const int survivors[] = {0, 1, 3, 4, 6};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(loop.tweens[slot], cases[survivors[slot]]) << slot;
        EXPECT_EQ(cases[survivors[slot]]->activeId, slot);
        // Each pass adds 0.25 / 10 = 0.025. The case in slot 6 also reached 0.05, so the first
        // pass went up to the highest slot in use and did not stop at the count of 5.
        EXPECT_FLOAT_EQ(cases[survivors[slot]]->state, 0.05f) << "advanced in both passes";
    }
    EXPECT_EQ(loop.tweens[5], nullptr);
    EXPECT_EQ(loop.tweens[6], nullptr);
    EXPECT_EQ(loop.maxActiveLookupID, 4);
    EXPECT_EQ(loop.reorganizeFromID, -1);
    EXPECT_FALSE(loop.requiresActiveReorganization);

    // Only the top slot emptied: the max-lookup just moves down.
    cases[6]->Kill();
    world.Step(0.25f);
    Tween::ReorganizeUpdateActiveTweens();
    EXPECT_EQ(loop.maxActiveLookupID, 3);
    EXPECT_EQ(Tween::DoFloat(0, 1, 10, nullptr)->activeId, 4);
}

TEST_F(TweenFixture, KillTwiceQueuesOnce) {
    auto c = Tween::DoFloat(0, 1, 10, nullptr);
    c->Kill();
    c->Kill();
    // A second entry in the list could lower the count twice for a single slot.
    EXPECT_EQ(Tween::Loop(TweenType::Update)->killingTweens.size(), 1u);
    EXPECT_TRUE(c->isKilling);
    EXPECT_FALSE(c->isActive);
    world.Step(0.25f);
    EXPECT_EQ(Tween::Loop(TweenType::Update)->tweensCount, 0);
    EXPECT_FALSE(Tween::Loop(TweenType::Update)->hasActiveTweens);
}

TEST_F(TweenFixture, KilledCasesNeitherCompleteNorCallBack) {
    auto p = StartProbe(0.25f);
    // Brings the case to 0.5; the next pass would have completed it, so the missing "final" and
    // "done" are due to the kill.
    world.Step(0.125f);
    p->Kill();
    world.StepFrames(3, 0.125f);
    EXPECT_EQ(log, (Strings{"invoke 0.5 0.125"}));
}

TEST_F(TweenFixture, RemoveAllAfterKillsReachesLiveCasesAboveTheCount) {
    std::vector<std::shared_ptr<TweenCase>> cases;
    for (int i = 0; i < 5; ++i) cases.push_back(Tween::DoFloat(0, 1, 10, nullptr));
    auto fixed = Tween::DoFloat(0, 1, 10, nullptr, false, TweenType::FixedUpdate);
    auto late = Tween::DoFloat(0, 1, 10, nullptr, false, TweenType::LateUpdate);
    cases[0]->Kill();
    cases[1]->Kill();
    world.Step(0.25f);
    const TweenLoop& loop = *Tween::Loop(TweenType::Update);
    ASSERT_EQ(loop.tweensCount, 3);
    // The live cases are in slots 2 to 4 while the count is 3. A removal that walked only as far
    // as the count would stop after slot 2 and miss the last two.
    ASSERT_EQ(loop.tweens[4], cases[4]) << "not compacted yet: a live case above the count";

    Tween::RemoveAll();
    for (auto& c : cases) EXPECT_TRUE(c->isKilling);
    EXPECT_TRUE(fixed->isKilling);
    EXPECT_TRUE(late->isKilling);
    world.Step(0.25f);
    for (TweenType t : {TweenType::Update, TweenType::FixedUpdate, TweenType::LateUpdate}) {
        EXPECT_EQ(Tween::Loop(t)->tweensCount, 0);
        EXPECT_FALSE(Tween::Loop(t)->hasActiveTweens);
    }
}

TEST_F(TweenFixture, AKillOfANeverStartedCaseLeavesSlotZeroAlone) {
    auto running = Tween::DoFloat(0, 1, 10, nullptr);
    auto never = std::make_shared<TweenCaseDefault>();
    // A case that was never started carries slot number 0, the same as the running case. Emptying
    // a slot by number alone would throw out the wrong one, so the slot must really hold the case
    // being removed.
    EXPECT_EQ(never->activeId, 0);
    never->Kill();
    world.Step(0.25f);
    const TweenLoop& loop = *Tween::Loop(TweenType::Update);
    EXPECT_EQ(loop.tweensCount, 1);
    EXPECT_EQ(loop.tweens[0], running);
    EXPECT_EQ(running->activeId, 0);
    EXPECT_FALSE(loop.requiresActiveReorganization);
}

// Cases held by other code keep their old slot numbers after the loops have been cleared. Both the
// case that was already killed and the one killed later must leave the new owners of slots 0 and 1
// in place.
TEST_F(TweenFixture, StaleCasesAfterDestroyObjectCannotEmptyNewSlots) {
    int routineSteps = 0;
    auto routine = [&]() -> engine::Routine {
        for (;;) {
            ++routineSteps;
            co_await engine::Wait::NextFrame();
        }
    };
    Tween::InvokeCoroutine(routine());
    auto a = Tween::DoFloat(0, 1, 10, nullptr);
    auto b = Tween::DoFloat(0, 1, 10, nullptr);
    a->Kill();  // still in the kill list with slot 0 when the loops are cleared
    Tween::DestroyObject();
    EXPECT_EQ(Tween::Loop(TweenType::Update)->tweensCount, 0);
    EXPECT_EQ(Tween::UpdateTweens().size(), 300u) << "the arrays keep their length";

    std::vector<float> values;
    // Takes slot 0, the number that the killed case a was last given.
    auto c = Tween::DoFloat(0, 1, 1, [&](float v) { values.push_back(v); });
    auto d = Tween::DoFloat(0, 1, 10, nullptr);
    EXPECT_EQ(c->activeId, 0);
    world.Step(0.25f);
    const TweenLoop& loop = *Tween::Loop(TweenType::Update);
    EXPECT_EQ(loop.tweensCount, 2);
    EXPECT_EQ(loop.tweens[0], c);
    EXPECT_EQ(loop.tweens[1], d);
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    b->Kill();  // cleared but never killed: its old slot 1 now belongs to d
    world.Step(0.25f);
    EXPECT_EQ(loop.tweensCount, 2);
    EXPECT_EQ(loop.tweens[1], d);
    // The routine's first step ran inside InvokeCoroutine; the later world steps would have raised
    // the number had it still been running.
    EXPECT_EQ(routineSteps, 1) << "DestroyObject stops the runner's routines";
}

TEST_F(TweenFixture, CasesStartedDuringAPassAreAdvancedInThatPass) {
    std::vector<float> values;
    // The inner case is started from a completion callback, in the middle of a pass. It receives
    // the same 0.25 s step, so the pass has to take in slots filled while it is under way.
    Tween::DelayedCall(0.25f, [&] { Tween::DoFloat(0, 1, 1, [&](float v) { values.push_back(v); }); });
    world.Step(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
}

TEST_F(TweenFixture, ACaseWhoseTargetIsGoneIsKilledWithoutCompletion) {
    // A minimal case bound to a game object. Validate fails as soon as the object is gone, and the
    // counters show whether the runner still touched the case after that.
    struct Target final : TweenCase {
        explicit Target(engine::GameObject* g) { parentObject = g, duration = 1; }
        bool Validate() override { return ParentObjectExists(); }
        void Invoke(float) override { ++invokes; }
        void DefaultComplete() override { ++finals; }
        int invokes = 0, finals = 0;
    };
    engine::GameObject* target = world.CreateGameObject("Target");
    auto c = std::make_shared<Target>(target);
    c->StartTween();
    bool done = false;
    c->OnComplete([&] { done = true; });
    world.Step(0.25f);
    EXPECT_EQ(c->invokes, 1);
    world.Destroy(target);
    world.Step(0.25f);  // destroyed at the end of this frame
    // After two steps the case is at 0.5, so four more would have completed it if the missing
    // target had not ended it.
    world.StepFrames(4, 0.25f);
    // The second invoke belongs to the frame in which Destroy was called, when the object still
    // existed during the pass.
    EXPECT_EQ(c->invokes, 2);
    EXPECT_EQ(c->finals, 0);
    EXPECT_FALSE(done);
    EXPECT_TRUE(c->isKilling);
    EXPECT_EQ(c->activeId, -1);
}

TEST_F(TweenFixture, TheFixedLoopStepsByTheFixedStep) {
    StartProbe(1, TweenType::FixedUpdate);
    // Each frame of 0.02 s holds one fixed step, and each of those adds 0.02 to the progress of a
    // one-second case.
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(log, (Strings{"invoke 0.02 0.02", "invoke 0.04 0.02"}));
    EXPECT_EQ(Tween::FixedUpdateFramesCount(), 2);
}

TEST_F(TweenFixture, FloatColorAndConditionCases) {
    std::vector<float> floats;
    Tween::DoFloat(10, 20, 1, [&](float v) { floats.push_back(v); })->SetEasing(Ease::Type::QuadIn);
    engine::Color color;
    Tween::DoColor({0, 0, 0, 0}, {1, 0.5f, 2, 1}, 1, [&](engine::Color c) { color = c; });
    int asked = 0;
    auto wait = Tween::DoWaitForCondition([&](TweenCaseCondition* c) {
        // The function is asked once a pass and ends the endless case itself. The count stays at 3
        // through the later steps, so it is not asked again after completing.
        if (++asked == 3) c->Complete();
    });
    EXPECT_EQ(wait->duration, TweenCase::kEndless);
    world.Step(0.25f);
    world.Step(0.25f);
    // QuadIn squares the progress: 10 + 10 x 0.0625 = 10.625 and 10 + 10 x 0.25 = 12.5.
    EXPECT_EQ(floats, (std::vector<float>{10.625f, 12.5f}));
    // Half-way between the two colours. The 2 in the blue component is not cut to 1 beforehand, or
    // this would be 0.5.
    EXPECT_EQ(color, (engine::Color{0.5f, 0.25f, 1, 0.5f}));
    world.StepFrames(3, 0.25f);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(wait->isCompleted);
    EXPECT_EQ(floats.back(), 20.0f);
}

TEST_F(TweenFixture, CustomEasingReadsTheCurveOverItsLength) {
    std::vector<float> values;
    auto c = Tween::DoFloat(0, 10, 1, [&](float v) { values.push_back(v); });
    c->EnableCustomEasing(engine::AnimationCurve::Linear(0, 0, 4, 2));  // length 4, ends at 2
    // Length counts the two keys of the curve; the time span of 4 is a separate matter.
    EXPECT_EQ(c->easingCurve.Length(), 2);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(values.back(), 5.0f) << "curve at 1 of 4 is 0.5";
    // Replaces the curve as well: at progress 0.5 the curve would be read at 2 of 4 and give 1, so
    // the value would be 10, while Linear gives 5.
    c->SetEasing(Ease::Type::Linear);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(values.back(), 5.0f);
}

TEST_F(TweenFixture, CompletionCallbacksRunInOrderOnce) {
    Strings calls;
    auto c = Tween::DelayedCall(0.25f, [&] { calls.push_back("first"); });
    // OnComplete adds to the callbacks instead of replacing them, so the one given to DelayedCall
    // stays first.
    c->OnComplete([&] { calls.push_back("second"); })->OnComplete([&] { calls.push_back("third"); });
    world.StepFrames(3, 0.25f);
    EXPECT_EQ(calls, (Strings{"first", "second", "third"}));
}

TEST_F(TweenFixture, CollectionsGatherCasesAndCallBackWhenAllAreDone) {
    // Cases started between Begin and End join the collection on their own, even without a
    // callback. The case started after End stays outside.
    Tween::BeginTweenCaseCollection();
    auto collection = Tween::ActiveTweenCaseCollection();
    ASSERT_NE(collection, nullptr);
    auto a = Tween::DelayedCall(0.25f, nullptr);
    auto b = Tween::DelayedCall(0.5f, nullptr);
    Tween::EndTweenCaseCollection();
    auto outside = Tween::DelayedCall(0.25f, nullptr);
    EXPECT_EQ(Tween::ActiveTweenCaseCollection(), nullptr);
    EXPECT_EQ(collection->tweensCount, 2);
    EXPECT_EQ(collection->TweenCases(), (std::vector<std::shared_ptr<TweenCase>>{a, b}));

    int done = 0;
    collection->OnComplete([&] { ++done; });
    world.Step(0.25f);
    EXPECT_EQ(collection->completedTweensCount, 1);
    EXPECT_FALSE(collection->IsComplete());
    // The second case ends at 0.5 s; the spare steps show that the collection calls back only
    // once.
    world.StepFrames(3, 0.25f);
    EXPECT_TRUE(collection->IsComplete());
    EXPECT_EQ(done, 1);

    // With no cases, zero of zero are done, so an empty collection already counts as complete.
    // Adding a case with + gives a collection whose Kill reaches that case.
    TweenCaseCollection empty;
    EXPECT_TRUE(empty.IsComplete());
    auto c = Tween::DoFloat(0, 1, 10, nullptr);
    (empty + c).Kill();
    EXPECT_TRUE(c->isKilling);
}

TEST_F(TweenFixture, RoutinesRunOnTheRunnerUntilStopped) {
    int steps = 0;
    auto routine = [&]() -> engine::Routine {
        for (;;) {
            ++steps;
            co_await engine::Wait::NextFrame();
        }
    };
    engine::RoutineHandle h = Tween::InvokeCoroutine(routine());
    EXPECT_TRUE(h.IsRunning());
    world.StepFrames(2, 0.25f);
    // One step runs inside InvokeCoroutine, before the world moves, and each of the two frames
    // adds one more.
    EXPECT_EQ(steps, 3);
    Tween::StopCustomCoroutine(h);
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(h.IsRunning());
}

// Uses no fixture, because the point is a world without a runner: the calls must cope with a
// missing instance and with arrays of length zero.
TEST(TweenWithoutRunner, StaticCallsAreSafeAndRoutinesAreRefused) {
    Tween::ResetState();
    engine::World world;
    engine::LogCapture capture;
    auto routine = []() -> engine::Routine { co_return; };
    // Without a runner there is nothing to carry the routine, so the handle tests false and one
    // error is logged.
    EXPECT_FALSE(Tween::InvokeCoroutine(routine()));
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);
    Tween::StopCustomCoroutine({});
    Tween::DestroyObject();
    Tween::RemoveAll();
    // No Init yet: the first case grows the empty array.
    EXPECT_NE(Tween::DoFloat(0, 1, 1, nullptr), nullptr);
    EXPECT_EQ(Tween::UpdateTweens().size(), 50u);
    // A type that names none of the loops gives null instead of a case.
    EXPECT_EQ(Tween::NextFrame(nullptr, 1, false, static_cast<TweenType>(3)), nullptr);
    Tween::ResetState();
}

TEST_F(TweenFixture, TheFirstRunnerStaysTheInstance) {
    EXPECT_EQ(Tween::Instance(), runner);
    auto* second = world.CreateGameObject("Second")->AddComponent<Tween>();
    EXPECT_EQ(Tween::Instance(), runner);
    world.Destroy(runner->GetGameObject());
    // Destroy takes effect at the end of the frame, so the instance is checked after a step. The
    // second runner is still there but does not move up to replace the first.
    world.Step(0.25f);
    EXPECT_EQ(Tween::Instance(), nullptr) << "a destroyed runner reads as none";
    (void)second;
}

}  // namespace
