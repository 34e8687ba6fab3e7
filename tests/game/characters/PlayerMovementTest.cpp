#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/EngineModules.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "framework/particles/ParticlesController.h"
#include "framework/tween/Tween.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/characters/PlayerAnimationHandler.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/PlayerGraphics.h"
#include "tests/support/ExpectNear.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Quaternion;
using engine::Vector3;
using test_support::ExpectNear;

namespace {

constexpr float kSpeed = 5.0f;          // the agent's authored speed: the player's top speed
constexpr float kAcceleration = 10.0f;  // and its acceleration

// The player on its placeholder body, with an agent that carries its speed and acceleration
// (there is no navigation mesh, so it moves by its transform), and optionally a main camera
// turned about the vertical axis.
class PlayerMovementTest : public ::testing::Test {
protected:
    PlayerMovementTest() {
        engine::RegisterEngineComponents();
        Tween::ResetState();
        PlayerBehavior::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
        MakePlayer();
    }

    // A new player at the origin, facing +z, standing.
    void MakePlayer() {
        if (player) world.DestroyImmediate(player->GetGameObject());
        world.BeginBatch();
        engine::GameObject* g = world.CreateGameObject("Player");
        auto* agent = g->AddComponent<engine::NavMeshAgent>();
        agent->speed = kSpeed;
        agent->acceleration = kAcceleration;
        agent->SetEnabled(false);  // placed on the mesh only once the level's mesh exists
        player = g->AddComponent<PlayerBehavior>();
        player->agent = agent;
        world.EndBatch();
    }
    ~PlayerMovementTest() override {
        PlayerBehavior::ResetState();
        ParticlesController::ResetState();
        Tween::ResetState();
    }

    void SetCamera(float yaw) {
        if (camera) world.DestroyImmediate(camera);
        camera = nullptr;
        if (yaw == 0) return;
        engine::GameObject* c = camera = world.CreateGameObject("Main Camera");
        c->SetTag("MainCamera");
        c->GetTransform()->SetRotation(Quaternion::Euler(30.0f, yaw, 0.0f));  // the pitch does not count
        c->AddComponent<engine::Camera>();
    }

    engine::World world;
    PlayerBehavior* player = nullptr;
    engine::GameObject* camera = nullptr;
};

}  // namespace

// The position moves by the camera-turned stick times the frame time times the speed, which
// has just moved toward |stick| x top speed by the acceleration. Only a deflection past the
// threshold (squared length 0.1) while the stick is touched counts as running, turns the
// player and restarts the speed from 0; a slighter or untouched one moves without turning.
TEST_F(PlayerMovementTest, TheRunningStepMovesByTheStickAndTheCameraYaw) {
    struct Case {
        const char* name;
        float cameraYaw;
        bool touched;
        Vector3 stick;
        int frames;
        Vector3 position;
        bool running;
        bool turned;
    };
    // Frames of 0.1 s: the speed grows by 1 a frame (0.1 x 10) up to |stick| x 5.
    const Case cases[] = {
        {"full stick ahead", 0, true, {0, 0, 1}, 3, {0, 0, 0.1f + 0.2f + 0.3f}, true, true},
        {"full stick, camera turned right", 90, true, {0, 0, 1}, 1, {0.1f, 0, 0}, true, true},
        {"half stick right, capped at half speed",
         0,
         true,
         {0.5f, 0, 0},
         4,
         {0.5f * 0.1f * (1 + 2 + 2.5f + 2.5f), 0, 0},
         true,
         true},
        {"slight deflection walks without turning",
         0,
         true,
         {0.3f, 0, 0},
         3,
         {0.3f * 0.1f * (1 + 1.5f + 1.5f), 0, 0},
         false,
         false},
        {"untouched stick (scripted input)", 0, false, {0, 0, 1}, 1, {0, 0, 0.1f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePlayer();
        SetCamera(c.cameraYaw);
        for (int i = 0; i < c.frames; ++i) player->RunningStep(c.touched, c.stick, 0.1f);
        ExpectNear(PlayerBehavior::Position(), c.position);
        EXPECT_EQ(player->IsRunning(), c.running);
        const Vector3 forward = PlayerBehavior::Rotation() * Vector3::Forward();
        if (c.turned) {
            // Lerped a fifth of the way toward the camera-turned stick each frame.
            const Vector3 want = (Quaternion::Euler(0, c.cameraYaw, 0) * c.stick).Normalized();
            const float before = Vector3::Dot(Vector3::Forward(), want);
            if (before > 0.9999f) {
                ExpectNear(forward, want);
            } else {
                EXPECT_GT(Vector3::Dot(forward, want), before);
                EXPECT_LT(Vector3::Dot(forward, want), 0.9999f) << "turns gradually, not at once";
            }
        } else {
            ExpectNear(forward, Vector3::Forward());
        }
    }
}

// The speed moves toward |stick| x top speed by the acceleration per second, from below and
// from above, and settles on it without overshooting.
TEST_F(PlayerMovementTest, TheSpeedApproachesItsTargetWithoutOvershooting) {
    struct Case {
        const char* name;
        Vector3 before;  // held until the speed settles
        Vector3 stick;
        float speeds[4];  // after each frame of 0.1 s (1 unit per second per frame)
    };
    const Case cases[] = {
        {"from rest to half speed", {0, 0, 0}, {0, 0, 0.5f}, {1, 2, 2.5f, 2.5f}},
        {"from full speed down to half", {0, 0, 1}, {0, 0, 0.5f}, {4, 3, 2.5f, 2.5f}},
        {"from half speed up to full", {0, 0, 0.5f}, {0, 0, 1}, {3.5f, 4.5f, 5, 5}},
        {"from full speed to a stop", {0, 0, 1}, {0, 0, 0}, {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePlayer();
        for (int i = 0; i < 10; ++i) player->RunningStep(true, c.before, 0.1f);
        for (float expected : c.speeds) {
            player->RunningStep(true, c.stick, 0.1f);
            EXPECT_NEAR(player->Speed(), expected, 1e-5f);
        }
    }
}

// The skin model's run clip on the on-foot layer leaves a footprint behind the foot at each
// step event while the player runs; faded over to the hoverboard layer, or standing, it
// leaves none.
TEST_F(PlayerMovementTest, StepEventsOfTheOnFootLayerLeaveFootprintsWhileRunning) {
    engine::GameObject* fx = world.CreateGameObject("Step Template");
    fx->AddComponent<engine::ParticleSystem>()->SetLoop(true);
    fx->SetActive(false);
    ParticlesController::RegisterParticle(PlayerBehavior::STEP_PARTICLE, fx);

    world.BeginBatch();
    engine::GameObject* model = world.CreateGameObject("Model", player->GetTransform());
    auto* animator = model->AddComponent<engine::Animator>();
    for (const char* layer : {"Base", "On Foot", "Hoverboard", "Fishing"}) {
        engine::AnimatorLayer l;
        l.name = layer;
        l.defaultWeight = l.name == "On Foot" ? 1.0f : 0.0f;
        animator->Layers().push_back(l);
    }
    engine::AnimatorState idle;
    idle.name = "Idle";
    engine::AnimatorState run;
    run.name = "Run";
    run.layer = PlayerBehavior::ON_FOOT_LAYER;
    run.length = 0.5f;
    run.loop = true;
    run.events = {{0.1f, PlayerAnimationHandler::LEFT_STEP_EVENT, ""},
                  {0.35f, PlayerAnimationHandler::RIGHT_STEP_EVENT, ""}};
    animator->States() = {idle, run};
    engine::AnimatorParameter p;
    p.name = PlayerBehavior::MOVEMENT_MULTIPLIER;
    p.type = engine::AnimatorParameterType::Float;
    animator->Parameters() = {p};
    auto* graphics = model->AddComponent<PlayerGraphics>();
    model->AddComponent<PlayerAnimationHandler>();
    engine::GameObject* leftBone = world.CreateGameObject("Left Foot", model->GetTransform());
    leftBone->GetTransform()->SetLocalPosition({0.2f, 0, 0});
    world.CreateGameObject("Left Mark", leftBone->GetTransform())->GetTransform()->SetLocalPosition({0, 0, 0.1f});
    engine::GameObject* rightBone = world.CreateGameObject("Right Foot", model->GetTransform());
    rightBone->GetTransform()->SetLocalPosition({-0.2f, 0, 0});
    graphics->leftFootBone = leftBone->GetTransform();
    graphics->rightFootBone = rightBone->GetTransform();
    player->playerGraphics = graphics;
    world.EndBatch();
    player->Initialise();
    ASSERT_EQ(player->PlayerAnimator(), animator);
    EXPECT_TRUE(animator->IsInState("Run", PlayerBehavior::ON_FOOT_LAYER));

    // Running on the spot (no time passes for the speed), facing +z.
    player->SetInputActive(false);
    const auto run1s = [this](bool running) {
        player->RunningStep(running, running ? Vector3{0, 0, 1} : Vector3::Zero(), 0.0f);
        world.StepFrames(10, 0.1f);
    };
    const auto footprints = [] {
        std::vector<Vector3> at;
        for (const ParticleCase* c : ParticlesController::ActiveParticles())
            if (c->Instance()) at.push_back(c->Instance()->GetTransform()->Position());
        return at;
    };
    run1s(true);
    const std::vector<Vector3> first = footprints();
    ASSERT_EQ(first.size(), 4u);  // steps at 0.1, 0.35, 0.6 and 0.85 s
    ExpectNear(first[0], {0.2f, 0, 0.1f - 0.4f});
    ExpectNear(first[1], {-0.2f, 0, -0.4f});

    player->CrossFadeLayers(PlayerBehavior::ON_FOOT_LAYER, PlayerBehavior::HOVERBOARD_LAYER, 0.3f);
    world.StepFrames(4, 0.1f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(PlayerBehavior::ON_FOOT_LAYER), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(PlayerBehavior::HOVERBOARD_LAYER), 1.0f);
    const size_t faded = footprints().size();
    run1s(true);
    EXPECT_EQ(footprints().size(), faded) << "a faded-out layer plays its events silently";

    player->CrossFadeLayers(PlayerBehavior::HOVERBOARD_LAYER, PlayerBehavior::ON_FOOT_LAYER, 0.0f);
    run1s(false);
    EXPECT_EQ(footprints().size(), faded) << "standing leaves no footprints";
    run1s(true);
    EXPECT_EQ(footprints().size(), faded + 4);
}

// Letting go stops the player at once; the speed only falls by the acceleration per second.
TEST_F(PlayerMovementTest, ReleasingTheStickStopsAtOnceWhileTheSpeedRunsDown) {
    for (int i = 0; i < 10; ++i) player->RunningStep(true, {0, 0, 1}, 0.1f);
    ASSERT_FLOAT_EQ(player->Speed(), kSpeed);
    const Vector3 at = PlayerBehavior::Position();
    player->RunningStep(false, Vector3::Zero(), 0.1f);
    EXPECT_FALSE(player->IsRunning());
    ExpectNear(PlayerBehavior::Position(), at);
    EXPECT_FLOAT_EQ(player->Speed(), kSpeed - kAcceleration * 0.1f);
}

// Each frame the player reads the floating joystick; with its input switched off (fishing)
// it does not move.
TEST_F(PlayerMovementTest, EveryFrameRunsByTheFloatingJoystick) {
    world.BeginBatch();
    engine::GameObject* ui = world.CreateGameObject("Canvas");
    ui->AddComponent<engine::Canvas>();
    world.CreateGameObject("Joystick", ui->GetTransform())->AddComponent<FloatingJoystick>();
    world.EndBatch();
    ASSERT_NE(FloatingJoystick::Instance(), nullptr);
    world.Step(0.1f);  // the joystick starts (released) and the player stands
    FloatingJoystick::SetCustomInput({1, 0, 0});
    world.StepFrames(2, 0.1f);
    ExpectNear(PlayerBehavior::Position(), {0.1f + 0.2f, 0, 0});

    player->SetInputActive(false);
    world.StepFrames(2, 0.1f);
    ExpectNear(PlayerBehavior::Position(), {0.3f, 0, 0});
}

// The purchase pause: a pause holds until its resume, a resume with a delay clears it that
// many game seconds later, and a new pause or resume cancels the pending one.
TEST_F(PlayerMovementTest, ThePurchasePauseAndItsDelayedResume) {
    struct Case {
        const char* name;
        void (*calls)();
        float after;  // seconds stepped
        bool paused;
    };
    const Case cases[] = {
        {"pause", [] { PlayerBehavior::PausePurchase(); }, 5.0f, true},
        {"resume at once",
         [] {
             PlayerBehavior::PausePurchase();
             PlayerBehavior::UnpausePurchase(0);
         },
         0.0f, false},
        {"resume later: not yet",
         [] {
             PlayerBehavior::PausePurchase();
             PlayerBehavior::UnpausePurchase(1.5f);
         },
         1.0f, true},
        {"resume later: done",
         [] {
             PlayerBehavior::PausePurchase();
             PlayerBehavior::UnpausePurchase(1.5f);
         },
         2.0f, false},
        {"a new pause cancels the pending resume",
         [] {
             PlayerBehavior::PausePurchase();
             PlayerBehavior::UnpausePurchase(1.0f);
             PlayerBehavior::PausePurchase();
         },
         3.0f, true},
        {"a second resume replaces the first",
         [] {
             PlayerBehavior::PausePurchase();
             PlayerBehavior::UnpausePurchase(0.5f);
             PlayerBehavior::UnpausePurchase(2.0f);
         },
         1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerBehavior::ResetState();
        c.calls();
        world.StepFrames(static_cast<int>(std::lround(c.after / 0.125f)), 0.125f);
        EXPECT_EQ(PlayerBehavior::IsPurchasePaused(), c.paused);
    }
}
