/*
 * Drives a World frame by frame and checks when its coroutines, messages and scenes act. A routine
 * is started on a host component, runs up to its first wait, and is resumed by later steps until
 * it ends, is stopped by handle, or loses its host. The tests note progress in locals captured by
 * reference, and use destructors or reference counts to see that a stopped routine's locals are
 * released. Messages are queued when sent and delivered or dropped in a later step. Unloading a
 * scene destroys its objects except those made persistent.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Host : public Component {};

// The order of the members matters: `host` is created through `world`, so `world` must be declared
// first. Each test gets a new pair, and `host` must not be used once its object has been
// destroyed.
struct RoutineFixture : ::testing::Test {
    World world;
    Host* host = world.CreateGameObject("host")->AddComponent<Host>();
};

TEST_F(RoutineFixture, ScaledWaitFreezesAtTimeScaleZeroRealWaitDoesNot) {
    bool scaledDone = false, realDone = false;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda is
    // kept in a named variable that outlasts the steps in which the routine resumes. A temporary
    // lambda would leave dangling captures after the first wait.
    auto scaled = [&]() -> Routine {
        co_await Wait::Seconds(0.5);
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await Wait::RealSeconds(0.5);
        realDone = true;
    };
    host->StartRoutine(scaled());
    host->StartRoutine(real());
    world.SetTimeScale(0);
    // 60 frames of 0.02 s are 1.2 s of real time, well past the 0.5 s wait, while scaled time
    // stays at 0.
    world.StepFrames(60, 0.02f);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    world.SetTimeScale(1);
    world.StepFrames(24, 0.02f);
    EXPECT_FALSE(scaledDone) << "0.48 s of scaled time so far";
    // Two frames take scaled time from 0.48 s to 0.52 s. Stopping at 0.50 s would make the result
    // hang on float rounding.
    world.StepFrames(2, 0.02f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineFixture, WaitsResumeInTheirFrames) {
    std::vector<int64_t> frames;
    auto r = [&]() -> Routine {
        frames.push_back(Time::FrameCount());
        co_await Wait::NextFrame();
        frames.push_back(Time::FrameCount());
        co_await Wait::Frames(3);
        frames.push_back(Time::FrameCount());
        int n = 0;
        // `n` is a local of the coroutine, so it survives the suspension and the predicate may
        // refer to it. The condition is first polled in the frame after the wait begins: n is 1 in
        // frame 6 and 2 in frame 7.
        co_await Wait::Until([&] { return ++n >= 2; });
        frames.push_back(Time::FrameCount());
    };
    world.Step(0.01f);  // frame 1
    // The body runs to its first wait inside this call, which is why the first entry is frame 1
    // and not 2.
    host->StartRoutine(r());
    world.StepFrames(10, 0.01f);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 5, 7}));
}

TEST_F(RoutineFixture, EndOfFrameRunsAfterLateUpdate) {
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("late"); }
    };
    auto* late = world.CreateGameObject()->AddComponent<Late>();
    // Must be set before the first step, since LateUpdate writes through this pointer.
    late->order = &order;
    world.AddHook(FramePhase::Render, [&] { order.push_back("render"); });
    auto r = [&]() -> Routine {
        co_await Wait::EndOfFrame();
        order.push_back("end");
    };
    host->StartRoutine(r());
    world.Step(0.01f);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "render", "end"}));
}

TEST_F(RoutineFixture, WaitForAnotherRoutineAndStopByHandle) {
    bool innerDone = false, outerDone = false;
    auto inner = [&]() -> Routine {
        co_await Wait::Frames(2);
        innerDone = true;
    };
    auto outer = [&]() -> Routine {
        RoutineHandle h = host->StartRoutine(inner());
        co_await Wait::For(h);
        outerDone = true;
    };
    host->StartRoutine(outer());
    world.StepFrames(2, 0.01f);
    EXPECT_TRUE(innerDone);
    // The outer routine has to be done by the third step. Whether it already resumes in the frame
    // in which the inner one ends is left open.
    world.StepFrames(1, 0.01f);
    EXPECT_TRUE(outerDone);

    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    };
    RoutineHandle h = host->StartRoutine(forever());
    world.StepFrames(2, 0.01f);
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    world.StepFrames(2, 0.01f);
    // One tick comes from starting the routine and two from the steps before the stop; the two
    // steps after it add none.
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineFixture, RoutineThatDestroysItsHostStopsSafely) {
    // Lives in the coroutine's frame, so its destructor shows that the frame was released even
    // though the body never reached its end.
    struct Flag {
        bool* destroyed;
        ~Flag() { *destroyed = true; }
    };
    bool localsDestroyed = false;
    int after = 0;
    auto r = [&]() -> Routine {
        Flag f{&localsDestroyed};
        co_await Wait::NextFrame();
        // The routine destroys its own host while it is executing. A coroutine's frame may not be
        // destroyed until it is suspended, so the release has to wait for the next co_await, from
        // which the routine never returns.
        world.DestroyImmediate(host->GetGameObject());
        co_await Wait::NextFrame();
        ++after;
    };
    host->StartRoutine(r());
    world.StepFrames(3, 0.01f);
    EXPECT_TRUE(localsDestroyed);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, StartOnInactiveHostIsRefusedWithALog) {
    LogCapture log;
    host->GetGameObject()->SetActive(false);
    bool ran = false;
    auto r = [&]() -> Routine {
        ran = true;
        // This makes the lambda a coroutine; without it the body would be a plain function that
        // returns no Routine.
        co_return;
    };
    // A refused start runs no part of the body, and the handle it returns reports that nothing is
    // running.
    RoutineHandle h = host->StartRoutine(r());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST(MessageTest, DeliveredInALaterFrameOrDroppedWithALog) {
    World world;
    struct Receiver : Component {
        std::vector<std::string> got;
        void Awake() override {
            RegisterMessageHandler("OnAnswer", [this](const std::string& t) { got.push_back(t); });
        }
    };
    auto* r = world.CreateGameObject("KpManager")->AddComponent<Receiver>();
    world.Step(0.01f);
    world.SendMessage("KpManager", "OnAnswer", "0#ok");
    world.SendMessage("Nobody", "OnAnswer", "x");
    world.SendMessage("KpManager", "Unknown", "x");
    EXPECT_TRUE(r->got.empty()) << "never synchronous";
    // Created after the sends and before the step: the two drops are logged when delivery is
    // tried, not when the message is sent.
    LogCapture log;
    world.Step(0.01f);
    EXPECT_EQ(r->got, (std::vector<std::string>{"0#ok"}));
    EXPECT_TRUE(log.Contains("[Messages]: No object named 'Nobody' for message 'OnAnswer'; dropped."));
    EXPECT_TRUE(log.Contains("[Messages]: 'KpManager' has no receiver for message 'Unknown'; dropped."));
    EXPECT_EQ(world.PendingMessages(), 0u);
}

TEST(SceneTest, UnloadDestroysItsObjectsButNotPersistentOnes) {
    World world;
    Scene* level = world.CreateScene("Level");
    // New objects go into the active scene, so this must come before both are created.
    world.SetActiveScene(level);
    GameObject* a = world.CreateGameObject("a");
    GameObject* keep = world.CreateGameObject("keep");
    world.DontDestroyOnLoad(keep);
    // A Ref turns false when its object is destroyed, so it can be tested after the unload, when
    // the raw pointer `a` must no longer be followed.
    Ref<GameObject> ra(a), rk(keep);
    EXPECT_EQ(a->GetScene(), level);
    world.UnloadScene(level);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rk);
    EXPECT_EQ(keep->GetScene(), world.PersistentScene());
    EXPECT_NE(world.ActiveScene(), nullptr);
}

}  // namespace

namespace {

// GCC 12 copies temporaries of a co_await expression bitwise and destroys both, so a lambda that
// captures owning state is named before it is awaited; the Wait itself holds nothing to free.
TEST_F(RoutineFixture, WaitOwningCapturedStateIsReleasedOnce) {
    auto counter = std::make_shared<int>(0);
    bool done = false;
    auto r = [&, counter]() -> Routine {
        auto reached = [counter] { return ++*counter >= 3; };
        co_await Wait::Until(reached);
        done = true;
    };
    host->StartRoutine(r());
    world.StepFrames(5, 0.01f);
    EXPECT_TRUE(done);
    // While the routine waits, `reached` in its frame holds a further reference. The predicate is
    // true on its third poll, within the five steps, and the count returns to 2 once the frame is
    // gone.
    EXPECT_EQ(counter.use_count(), 2) << "the test and the routine's lambda, nothing leaked or freed twice";
    EXPECT_EQ(WaitPayloads::Pending(), 0u);
}

}  // namespace

namespace {

// A host's routines must all stop when it is disabled, however the earlier ones ended: by
// themselves, by handle, or by switching their own host off while they ran. Turning it on
// again and starting anew must behave as on a fresh host.
TEST_F(RoutineFixture, DisablingAHostStopsEveryRoutineLeftWhateverEndedTheOthers) {
    // Counts instead of setting a bool, because many routines share it: each coroutine frame that
    // is released adds one.
    struct Flag {
        int* destroyed;
        ~Flag() { ++*destroyed; }
    };
    int freed = 0, ticks = 0;
    auto quick = [&]() -> Routine {
        Flag f{&freed};
        co_return;
    };
    auto oneFrame = [&]() -> Routine {
        Flag f{&freed};
        co_await Wait::NextFrame();
    };
    auto forever = [&]() -> Routine {
        Flag f{&freed};
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    };
    auto switchesOff = [&]() -> Routine {
        Flag f{&freed};
        // The delay lets the first step pass undisturbed, so that the count of 3 can be checked
        // before the host goes off.
        co_await Wait::Frames(2);
        host->SetEnabled(false);  // stops this one (after it suspends) and every other
        co_await Wait::NextFrame();
        ADD_FAILURE() << "resumed after its host was switched off";
    };
    Host* other = world.CreateGameObject("other")->AddComponent<Host>();
    RoutineHandle otherRuns = other->StartRoutine(forever());

    host->StartRoutine(quick());
    host->StartRoutine(oneFrame());
    RoutineHandle stopped = host->StartRoutine(forever());
    RoutineHandle a = host->StartRoutine(forever());
    RoutineHandle b = host->StartRoutine(forever());
    host->StartRoutine(switchesOff());
    world.Step(0.01f);
    host->StopRoutine(stopped);
    EXPECT_EQ(freed, 3) << "quick, oneFrame and the one stopped by handle";
    world.StepFrames(2, 0.01f);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    // The three from before, plus a, b and the routine that switched the host off.
    EXPECT_EQ(freed, 6);
    EXPECT_TRUE(otherRuns.IsRunning()) << "another host's routine is not touched";

    for (int round = 0; round < 2; ++round) {
        host->SetEnabled(true);
        RoutineHandle again = host->StartRoutine(forever());
        RoutineHandle twice = host->StartRoutine(forever());
        world.Step(0.01f);
        host->StopRoutine(twice);
        host->SetEnabled(false);
        EXPECT_FALSE(again.IsRunning()) << "round " << round;
    }
    // Each round frees two routines, one by handle and one by disabling, so 6 + 2 * 2 = 10. The
    // other host's routine is still running and not yet counted.
    EXPECT_EQ(freed, 10);
    world.DestroyImmediate(other->GetGameObject());
    EXPECT_FALSE(otherRuns.IsRunning());
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

}  // namespace
