/*
 * Steps a world by fixed frames and checks the effects that change over time, particles and
 * trails, along with the points and bounds of a line. Counts follow from frames times kFrame, so a
 * change to the frame length, the rate or a lifetime shifts the expected numbers. Each particle
 * system draws from its own seed, which keeps runs repeatable and apart from the game's random
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;

class RenderParticleTest : public ::testing::Test {
protected:
    // At 50 per second and 0.02 s a frame, an effect emits about one particle a frame, and each
    // lives for 50 frames.
    ParticleSystem* Effect(Vector3 at, uint32_t seed = 1) {
        GameObject* g = world.CreateGameObject("Effect");
        g->GetTransform()->SetPosition(at);
        auto* p = g->AddComponent<ParticleSystem>();
        p->SetRateOverTime(50);
        p->SetStartLifetime(1.0f);
        p->SetStartSpeed(2.0f);
        p->SetSeed(seed);
        return p;
    }
    World world;
};

TEST_F(RenderParticleTest, EmitsAtItsRateLivesItsLifetimeAndDiesAfterStopping) {
    ParticleSystem* p = Effect({0, 1, 0});
    world.StepFrames(25, kFrame);  // half a second at 50 per second
    EXPECT_NEAR(p->ParticleCount(), 25, 1);
    world.StepFrames(50, kFrame);  // a full lifetime later the count holds steady
    // Rate times lifetime, 50 * 1, is where births and deaths balance. The tolerance of one allows
    // for a particle falling on either side of a frame.
    EXPECT_NEAR(p->ParticleCount(), 50, 1);
    for (const auto& particle : p->Particles()) {
        EXPECT_LT(particle.age, 1.0f);
        EXPECT_GT(particle.position.y, 1.0f) << "emitted upwards";
    }
    p->Stop();
    world.StepFrames(20, kFrame);
    EXPECT_GT(p->ParticleCount(), 0) << "stopping ends emission; living particles finish";
    // Together with the 20 frames before, this is 1.2 s since the stop, longer than the one-second
    // life of the last particle emitted.
    world.StepFrames(40, kFrame);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(RenderParticleTest, BurstClearAndDisableEmptyOrFillAtOnce) {
    ParticleSystem* p = Effect({0, 0, 0});
    p->SetRateOverTime(0);
    p->SetBurst(30);
    p->SetMaxParticles(20);
    // Clearing and playing again starts a new run, and the burst belongs to the start of a run.
    // The same pair further down brings the burst back after Clear has emptied the system.
    p->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    p->Play();
    world.Step(kFrame);
    EXPECT_EQ(p->ParticleCount(), 20) << "a burst is capped by maxParticles";
    p->Clear();
    EXPECT_EQ(p->ParticleCount(), 0);
    p->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    p->Play();
    world.Step(kFrame);
    EXPECT_EQ(p->ParticleCount(), 20);
    p->GetGameObject()->SetActive(false);
    EXPECT_EQ(p->ParticleCount(), 0) << "a pooled effect keeps nothing of its last use";
}

TEST_F(RenderParticleTest, SimulationIsSeededGravityPullsAndTheGameRandomIsUntouched) {
    Random::InitState(99);
    // Notes the first number that seed 99 gives. The seed is then set again, so a single draw by
    // the particles from the shared generator would change the value read at the end.
    const float expected = [] {
        Random::InitState(99);
        return Random::Value();
    }();
    Random::InitState(99);
    ParticleSystem* a = Effect({0, 0, 0}, 5);
    ParticleSystem* b = Effect({0, 0, 0}, 5);
    ParticleSystem* c = Effect({0, 0, 0}, 6);
    a->SetGravityModifier(1.0f);
    b->SetGravityModifier(1.0f);
    // This is 0.6 s, short of the one-second lifetime, so nothing has died yet and index 0 is
    // still the first particle emitted.
    world.StepFrames(30, kFrame);
    ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
    for (int i = 0; i < a->ParticleCount(); ++i) EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    EXPECT_NE(a->Particles()[0].velocity, c->Particles()[0].velocity);
    EXPECT_LT(a->Particles()[0].velocity.y, c->Particles()[0].velocity.y) << "gravity slowed the oldest";
    EXPECT_EQ(Random::Value(), expected);

    EXPECT_EQ(a->SizeAt(0), a->StartSize());
    EXPECT_EQ(a->ColorAt(1), a->EndColor());
}

TEST_F(RenderParticleTest, TrailRecordsItsPathAndForgetsItAfterItsTime) {
    GameObject* g = world.CreateGameObject("Coin");
    auto* trail = g->AddComponent<TrailRenderer>();
    trail->SetTime(0.1f);
    trail->SetMinVertexDistance(0.5f);
    // The points at x = 0, 1, 2 and 3 are each a metre apart, beyond the 0.5 minimum. After the
    // fifth step the oldest is four frames old, 0.08 s, still within the trail's 0.1 s.
    for (int i = 0; i < 4; ++i) {
        g->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        world.Step(kFrame);
    }
    g->GetTransform()->SetPosition({3.2f, 0, 0});  // too close to the last point to record
    world.Step(kFrame);
    ASSERT_EQ(trail->Points().size(), 4u);
    const std::vector<Vector3> drawn = trail->WorldPositions();
    // The four recorded points plus the object's current position, so the drawn trail reaches the
    // object even when its last move was too short to record.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn.front(), (Vector3{3.2f, 0, 0})) << "newest first, from where the object is";
    EXPECT_EQ(drawn.back(), (Vector3{0, 0, 0}));
    // Ten frames are 0.2 s, twice the trail's time, so the points recorded on the way have all
    // expired.
    world.StepFrames(10, kFrame);
    EXPECT_EQ(trail->Points().size(), 1u) << "only the point it is standing on";
    // Without forgetting its points, an object reused elsewhere would draw a streak from its old
    // place.
    trail->GetGameObject()->SetActive(false);
    trail->GetGameObject()->SetActive(true);
    EXPECT_TRUE(trail->Points().empty());
}

TEST_F(RenderParticleTest, LinePointsInLocalSpaceFollowTheObjectAndLoopsClose) {
    GameObject* g = world.CreateGameObject("Fence");
    g->GetTransform()->SetPosition({10, 0, 0});
    auto* line = g->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    line->SetUseWorldSpace(false);
    line->SetLoop(true);
    const std::vector<Vector3> points = line->WorldPositions();
    // Closing the loop appends the first point again, so three points give four positions.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1], (Vector3{11, 0, 0}));
    EXPECT_EQ(points[3], points[0]);
    line->SetPosition(7, {5, 5, 5});  // out of range: ignored
    EXPECT_EQ(line->GetPosition(-1), Vector3::Zero());
    line->SetWidth(0.4f, 0.2f);
    // The bounds grow by half of the larger width: 10 + 1 + 0.4 / 2 = 11.2.
    EXPECT_NEAR(line->WorldBounds().Max().x, 11.2f, 1e-5f);
}

}  // namespace
