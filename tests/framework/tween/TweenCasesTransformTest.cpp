/*
 * Runs transform animations on objects in a hand-stepped world and compares the result with values
 * worked out beforehand. The fixture clears the static tween state, seeds the random numbers and
 * installs a runner before a case is started, because a case advances when a step of the world
 * reaches the runner. A test starts a case through TweenExtensions, steps the world, and reads the
 * transform back between steps or once the case has gone inactive. The table-driven tests hold the
 * starting call as a function, so one loop body can check several cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "tests/support/ExpectNear.h"

using namespace Brightwell;
using engine::Transform;
using engine::Vector3;
using test_support::ExpectNear;

namespace {

constexpr float kDt = 0.25f;  // exact in binary: progress steps of a 1 s tween land on 0.25, 0.5, ...

// GoogleTest builds a new fixture object for each test, so the world is fresh, but the tween state
// is static and has to be reset on both sides. TearDown runs before the members are destroyed, so
// the statics are cleared while the world still exists.
class TweenCasesTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tween::ResetState();
        // A fixed seed keeps whatever is drawn from engine::Random the same in every run.
        engine::Random::InitState(7);
        // Room for 300 update, 30 fixed and 30 late cases, far more than a test here starts.
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(300, 30, 30, false);
    }
    void TearDown() override { Tween::ResetState(); }

    Transform* NewTransform(const char* name = "Target") { return world.CreateGameObject(name)->GetTransform(); }
    // Steps until the case has left its loop; the number of frames, or -1 when it never did.
    int RunToEnd(const std::shared_ptr<TweenCase>& c, float dt = kDt, int maxFrames = 400) {
        for (int i = 1; i <= maxFrames; ++i) {
            world.Step(dt);
            // Checked after the step, so a case that had already ended still costs one frame and
            // returns 1, never 0.
            if (!c->isActive) return i;
        }
        return -1;
    }

    engine::World world;
};

TEST_F(TweenCasesTransformTest, MoveEndsExactlyOnTheTargetAndOvershootingEasingsPassIt) {
    for (Ease::Type ease : {Ease::Type::Linear, Ease::Type::CubicInOut, Ease::Type::BackOut}) {
        SCOPED_TRACE(engine::EnumToString(ease));
        Transform* t = NewTransform();
        // These components have no exact binary form, so an interpolated last value could miss the
        // end by a rounding error. The exact comparison below therefore relies on completion
        // writing the target itself.
        t->SetPosition({0.1f, 0.2f, 0.3f});
        const Vector3 end{1.7f, -2.3f, 5.1f};
        int calls = 0;
        auto c = TweenExtensions::DOMove(t, end, 0.5f);
        c->SetEasing(ease)->OnComplete([&] { ++calls; });

        float furthest = -std::numeric_limits<float>::infinity();
        // Half a second takes about 30 of these steps; the limit of 100 keeps a case that never
        // ends from hanging the test, and the callback count then fails.
        for (int i = 0; i < 100 && c->isActive; ++i) {
            world.Step(1.0f / 60.0f);
            furthest = std::max(furthest, t->Position().x);
        }
        EXPECT_EQ(t->Position(), end);  // exactly, not merely close
        EXPECT_EQ(calls, 1);
        // x travels 1.6, from 0.1 to 1.7, so BackOut has to pass 1.8, more than 6 percent of the
        // way beyond the end. The other two easings stay between start and end.
        if (ease == Ease::Type::BackOut) EXPECT_GT(furthest, end.x + 0.1f);
        else EXPECT_LE(furthest, end.x);
    }
}

// A case that animates some components must take the rest from the transform at each write. Had it
// stored the whole vector at its start, it would overwrite what other code wrote in the meantime.
TEST_F(TweenCasesTransformTest, ComponentCasesLeaveTheOtherComponentsToOtherCode) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<TweenCase>(Transform*)> start;
        std::function<Vector3(const Transform*)> read;
        std::function<void(Transform*, Vector3)> write;
        Vector3 animated;  // 1 for each component the case owns
        Vector3 end;
    };
    const Row rows[] = {
        {"DOMoveX",
         [](Transform* t) { return TweenExtensions::DOMoveX(t, 4, 1); },
         [](const Transform* t) { return t->Position(); },
         [](Transform* t, Vector3 v) { t->SetPosition(v); },
         {1, 0, 0},
         {4, 0, 0}},
        {"DOMoveXZ",
         [](Transform* t) { return TweenExtensions::DOMoveXZ(t, 4, -6, 1); },
         [](const Transform* t) { return t->Position(); },
         [](Transform* t, Vector3 v) { t->SetPosition(v); },
         {1, 0, 1},
         {4, 0, -6}},
        {"DOLocalMoveY",
         [](Transform* t) { return TweenExtensions::DOLocalMoveY(t, 5, 1); },
         [](const Transform* t) { return t->LocalPosition(); },
         [](Transform* t, Vector3 v) { t->SetLocalPosition(v); },
         {0, 1, 0},
         {0, 5, 0}},
        {"DOScaleY",
         [](Transform* t) { return TweenExtensions::DOScaleY(t, 3, 1); },
         [](const Transform* t) { return t->LocalScale(); },
         [](Transform* t, Vector3 v) { t->SetLocalScale(v); },
         {0, 1, 0},
         {0, 3, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Transform* parent = NewTransform("Parent");
        // The offset tells world from local values apart: if DOLocalMoveY wrote 5 as a world
        // height, the local y would read 3 under a parent at height 2, and the row would fail.
        parent->SetPosition({1, 2, 3});
        Transform* t = NewTransform();
        t->SetParent(parent, false);
        auto c = row.start(t);
        Vector3 others;
        // The one-second cases end in frame 4, so the loop normally stops there and leaves the
        // values of that frame in others: (6, -8, 2). DOMoveX should then read (4, -8, 2).
        for (int frame = 1; frame <= 6 && c->isActive; ++frame) {
            // Someone else moves the components the case does not own, every frame.
            Vector3 v = row.read(t);
            others = {frame * 1.5f, frame * -2.0f, frame * 0.5f};
            if (row.animated.x == 0) v.x = others.x;
            if (row.animated.y == 0) v.y = others.y;
            if (row.animated.z == 0) v.z = others.z;
            row.write(t, v);
            world.Step(kDt);
        }
        // Without an end the comparisons below would mean nothing, so this stops the test instead
        // of noting a failure and going on.
        ASSERT_FALSE(c->isActive);
        const Vector3 v = row.read(t);
        EXPECT_NEAR(v.x, row.animated.x != 0 ? row.end.x : others.x, 1e-4f);
        EXPECT_NEAR(v.y, row.animated.y != 0 ? row.end.y : others.y, 1e-4f);
        EXPECT_NEAR(v.z, row.animated.z != 0 ? row.end.z : others.z, 1e-4f);
    }
}

TEST_F(TweenCasesTransformTest, EulerTurnsGoTheLongWayRoundWithoutWrapping) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<TweenCase>(Transform*)> start;
        std::function<float(const Transform*)> yaw;
    };
    const Row rows[] = {
        {"DORotate",
         [](Transform* t) {
             return TweenExtensions::DORotate(t, Vector3{0, 10, 0}, 1);
         },
         [](const Transform* t) { return t->EulerAngles().y; }},
        {"DOLocalRotate",
         [](Transform* t) {
             return TweenExtensions::DOLocalRotate(t, Vector3{0, 10, 0}, 1);
         },
         [](const Transform* t) { return t->LocalEulerAngles().y; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Transform* t = NewTransform();
        // The object has no parent, so its world and local angles agree and this one call prepares
        // both rows.
        t->SetEulerAngles({0, 350, 0});
        auto c = row.start(t);
        std::vector<float> yaws;
        for (int i = 0; i < 4; ++i) {
            world.Step(kDt);
            yaws.push_back(row.yaw(t));
        }
        // 350 -> 10 by way of 180: down through the numbers, not 20 degrees across 0.
        EXPECT_NEAR(yaws[0], 265, 1e-2f);
        EXPECT_NEAR(yaws[1], 180, 1e-2f);
        EXPECT_NEAR(yaws[2], 95, 1e-2f);
        EXPECT_NEAR(yaws[3], 10, 1e-2f);
        EXPECT_FALSE(c->isActive);
    }
}

TEST_F(TweenCasesTransformTest, AVanishedTargetKillsTheCaseWithoutItsCallback) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<TweenCase>(Transform*)> start;
        std::function<void(engine::World&, Transform*)> act;
        // Expected outcome: true means the callback ran once and isCompleted is set, false means
        // neither happened.
        bool completes;
    };
    const Row rows[] = {
        {"object destroyed",
         [](Transform* t) {
             return TweenExtensions::DOMove(t, {8, 0, 0}, 1);
         },
         [](engine::World& w, Transform* t) { w.Destroy(t->GetGameObject()); }, false},
        {"local Euler turn, object hidden",
         [](Transform* t) {
             return TweenExtensions::DOLocalRotate(t, Vector3{0, 90, 0}, 1);
         },
         [](engine::World&, Transform* t) { t->GetGameObject()->SetActive(false); }, false},
        // Only the local Euler turn asks for an active object; a move goes on while hidden.
        {"move, object hidden",
         [](Transform* t) {
             return TweenExtensions::DOMove(t, {8, 0, 0}, 1);
         },
         [](engine::World&, Transform* t) { t->GetGameObject()->SetActive(false); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Transform* t = NewTransform();
        // After the destroy row the raw pointer t dangles. This reference tests false once the
        // object is gone, which guards the later use of t.
        engine::Ref<Transform> alive(t);
        int calls = 0;
        auto c = row.start(t);
        c->OnComplete([&] { ++calls; });
        // Two steps bring the one-second case to its middle, so the target disappears while the
        // case is still running.
        world.StepFrames(2, kDt);
        row.act(world, t);
        // Two steps would finish the remaining half; six leave room for the destroy, which takes
        // effect at the end of a frame, and would expose a case that wrongly ran on to completion.
        world.StepFrames(6, kDt);
        EXPECT_FALSE(c->isActive);
        EXPECT_EQ(calls, row.completes ? 1 : 0);
        EXPECT_EQ(c->isCompleted, row.completes);
        // Of the three rows only the hidden Euler turn gets in here: the destroyed object is no
        // longer alive and the hidden move has completed.
        if (alive && !row.completes) {
            // Killed, not paused: showing the object again does not resume the turn.
            const Vector3 before = t->LocalEulerAngles();
            t->GetGameObject()->SetActive(true);
            world.StepFrames(4, kDt);
            EXPECT_EQ(t->LocalEulerAngles(), before);
        }
    }
}

TEST_F(TweenCasesTransformTest, PushScaleRunsTwoLegsWithTheirOwnEasings) {
    Transform* t = NewTransform();
    // Grows from 1 to 2 in the first 0.25 s, then shrinks to 0.5 over the next 0.5 s, which gives
    // the total duration of 0.75 checked below.
    auto c = TweenExtensions::DOPushScale(t, 2.0f, 0.5f, 0.25f, 0.5f, Ease::Type::QuadOut, Ease::Type::QuadIn);
    c->SetEasing(Ease::Type::BackOut);  // the case's own easing plays no part
    EXPECT_EQ(c->duration, 0.75f);
    // Exact in binary and a divisor of both legs, so steps 2 and 6 land on the ends of the legs
    // without rounding.
    const float dt = 0.125f;
    std::vector<float> scale;
    for (int i = 0; i < 6; ++i) {
        world.Step(dt);
        scale.push_back(t->LocalScale().y);
    }
    EXPECT_NEAR(scale[0], 1.75f, 1e-4f);                      // half the first leg, QuadOut(0.5) = 0.75
    EXPECT_NEAR(scale[1], 2.0f, 1e-4f);                       // the first scale at 0.25 s
    // Step 4 is at 0.5 s, which is 0.25 s into the second leg: 2 + (0.5 - 2) x 0.25 = 1.625.
    EXPECT_NEAR(scale[3], 1.625f, 1e-4f);                     // half the second leg, QuadIn(0.5) = 0.25
    EXPECT_EQ(t->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));  // the second scale at 0.75 s
    EXPECT_FALSE(c->isActive);
}

TEST_F(TweenCasesTransformTest, PingPongScaleSwingsUntilKilled) {
    Transform* t = NewTransform();
    auto c = TweenExtensions::DOPingPongScale(t, 1.0f, 1.2f, 0.5f, Ease::Type::QuadIn, Ease::Type::QuadIn);
    // The qualified name reads the base class's duration, which a member of the same name in the
    // derived case would hide.
    EXPECT_EQ(c->TweenCase::duration, TweenCase::kEndless);
    // Rising by the positive easing (1.05 a quarter swing up), falling by the negative one (1.15 a
    // quarter swing down); the very first pass still counts as falling.
    const float expected[] = {1.15f, 1.2f, 1.15f, 1.0f, 1.05f, 1.2f, 1.15f, 1.0f};
    for (float e : expected) {
        world.Step(kDt);
        EXPECT_NEAR(t->LocalScale().x, e, 1e-5f);
        EXPECT_EQ(t->LocalScale().x, t->LocalScale().z);
    }
    // Ten more seconds are twenty further swings, enough to show that reaching either end does not
    // complete the case.
    world.StepFrames(40, kDt);
    EXPECT_TRUE(c->isActive);
    c->Kill();
    world.Step(kDt);
    EXPECT_FALSE(c->isActive);
}

TEST_F(TweenCasesTransformTest, PathMovesAtAnEvenSpeedPerUnitOfLength) {
    Transform* t = NewTransform();
    // Legs of length 1 and 9: the first tenth of the time covers the first leg.
    auto c = TweenExtensions::DoPath(t, {{1, 0, 0}, {1, 0, 9}}, 1.0f);
    world.Step(0.05f);
    ExpectNear(t->Position(), {0.5f, 0, 0});
    // 0.05 + 2 x 0.225 = 0.5 s is 5 of the 10 units: 1 on the first leg and 4 of the 9 on the
    // second.
    world.StepFrames(2, 0.225f);           // to 0.5 s
    ExpectNear(t->Position(), {1, 0, 4});  // 0.4 of the way along the long leg
    // RunToEnd gives -1 for a case that never ends, so asking for at least 1 checks that the path
    // finished.
    EXPECT_GE(RunToEnd(c, 0.25f), 1);
    EXPECT_EQ(t->Position(), (Vector3{1, 0, 9}));
}

TEST_F(TweenCasesTransformTest, FollowChasesAMovingTargetUntilCloseEnough) {
    Transform* t = NewTransform();
    Transform* target = NewTransform("Goal");
    target->SetPosition({10, 0, 0});
    int calls = 0;
    auto c = TweenExtensions::DoFollow(t, target, 4.0f, 0.5f);
    c->OnComplete([&] { ++calls; });
    world.Step(kDt);
    ExpectNear(t->Position(), {1, 0, 0});  // speed x step
    // Moved while the chase is on: a case that had remembered the old place would end at x = 10.
    // From (1, 0, 0) the new place is about 6.08 away, so six steps of 1 bring the follower within
    // the 0.5 limit.
    target->SetPosition({2, 0, 6});
    const int frames = RunToEnd(c);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->Position(), target->Position());  // snapped on completion
}

TEST_F(TweenCasesTransformTest, BezierMoveArcsAboveAndBesideTheLineAndLandsExactly) {
    Transform* t = NewTransform();
    // The offsets are 2 up and 1 to the right, over one second. Half-way that gives 0.75 x 2 = 1.5
    // in height and 0.75 x 1 = 0.75 sideways.
    auto c = TweenExtensions::DOBezierMove(t, {10, 0, 0}, 2.0f, 1.0f, 1.0f);
    world.StepFrames(2, kDt);
    // At half-way the curve weighs the control points 3/8 each: 0.75 of the offsets.
    EXPECT_NEAR(t->Position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(t->Position().z, -0.75f, 1e-4f);  // "right" of a flight along +x is -z
    RunToEnd(c);
    EXPECT_EQ(t->Position(), (Vector3{10, 0, 0}));
}

TEST_F(TweenCasesTransformTest, ShakeStaysWithinItsEasedMagnitudeAndSettlesAtTheStart) {
    Transform* t = NewTransform();
    t->SetPosition({3, 4, 5});
    auto c = TweenExtensions::DOShake(t, 2.0f, 1.0f);
    float progress = 0;
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        world.Step(kDt);
        progress += kDt;
        const float d = Vector3::Distance(t->Position(), {3, 4, 5});
        // The radius grows with progress: 0.5, 1 and 1.5 after the three steps. The direction is
        // random, so the distance is compared and not the position.
        EXPECT_NEAR(d, 2.0f * progress, 1e-4f);  // a point on the sphere of the eased radius
        moved = moved || d > 0;
    }
    EXPECT_TRUE(moved);
    RunToEnd(c);
    // At progress 1 the radius would be the full 2, so this equality depends on completion putting
    // the start position back.
    EXPECT_EQ(t->Position(), (Vector3{3, 4, 5}));
}

TEST_F(TweenCasesTransformTest, LookAtCasesEndFacingThePoint) {
    Transform* t = NewTransform();
    auto c = TweenExtensions::DOLookAt(t, {0, 0, -5}, 1.0f);
    RunToEnd(c);
    ExpectNear(t->Forward(), {0, 0, -1});

    using LookAtType = TweenCaseTransfomLookAt2D::LookAtType;
    struct Row {
        Vector3 point;
        LookAtType type;
        float z;
    };
    // Seen from the origin, (0, 1) lies at 90 degrees from +x and (-1, 0) at 180. Right and
    // Forward use that angle as it is, while Up takes 90 off because the up axis already points
    // there at zero rotation, which gives 0 and 90.
    for (Row row : {Row{{0, 1, 0}, LookAtType::Up, 0}, Row{{0, 1, 0}, LookAtType::Right, 90},
                    Row{{-1, 0, 0}, LookAtType::Up, 90}, Row{{-1, 0, 0}, LookAtType::Forward, 180}}) {
        Transform* s = NewTransform();
        auto l = TweenExtensions::DOLookAt2D(s, row.point, row.type, 1.0f);
        // The target angle is already fixed when the case is created, before a step has run.
        EXPECT_FLOAT_EQ(l->rotationZ, row.z);
        RunToEnd(l);
        EXPECT_NEAR(s->EulerAngles().z, row.z, 1e-3f);
    }
}

}  // namespace
