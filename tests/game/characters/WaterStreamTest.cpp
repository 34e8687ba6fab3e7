#include <gtest/gtest.h>

#include "engine/EngineModules.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/WaterParticleBehavior.h"
#include "game/characters/WaterStreamBehavior.h"

using namespace Brightwell::HarborFalcon;
using engine::Vector3;

namespace {

// One jet on its own: a nozzle 5 units up, drops falling at 10 units a second onto a surface
// at height 0, rings of four points whose radius is the drop's age in seconds.
class WaterStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::GameObject* g = world.CreateGameObject("Stream");
        g->GetTransform()->SetPosition({0, 5, 0});
        line = g->AddComponent<engine::LineRenderer>();
        engine::GameObject* splashObject = world.CreateGameObject("Splash");
        stream = g->AddComponent<WaterStreamBehavior>();
        stream->lineRenderer = line;
        stream->waterParticle = splashObject->GetTransform();
        stream->pointsCount = 4;
        stream->spawnRate = 30;
        stream->speed = 10;
        stream->floorLevel = 0;
        stream->sizeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    }
    void Frame(double now, float deltaTime) {
        stream->Step(now, deltaTime);
        stream->CompleteStep();
    }

    engine::World world;
    WaterStreamBehavior* stream = nullptr;
    engine::LineRenderer* line = nullptr;
};

TEST_F(WaterStreamTest, DropsLeaveAlongTheNozzlesPathEachAdvancedByItsOwnAge) {
    stream->SetIsActive(true);  // at time 0
    stream->GetTransform()->SetPosition({1, 5, 0});
    Frame(0.1, 0.1f);
    const auto& drops = stream->Particles();
    ASSERT_EQ(drops.size(), 3u) << "30 a second make three in a tenth of a second";
    // Newest first: the one due at 0.1 s sits at the nozzle, the one due at 1/30 s a third of
    // the way along and two thirds of a tenth of a second lower.
    EXPECT_NEAR(drops[0].position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(drops[0].position.y, 5.0f, 1e-4f);
    EXPECT_NEAR(drops[2].position.x, 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(drops[2].position.y, 5.0f - 10.0f * (0.1f - 1.0f / 30.0f), 1e-4f);
    EXPECT_NEAR(drops[2].velocity.y, -10.0f, 1e-6f);
    // The tube: the nozzle's ring and one per drop, one quad per point between two rings.
    EXPECT_EQ(stream->MeshVertices().size(), 4u * 4u);
    EXPECT_EQ(stream->MeshIndices().size(), 4u * 4u * 3u);
    EXPECT_TRUE(line->engine::Component::Enabled());
}

TEST_F(WaterStreamTest, ADropStopsOnTheSurfaceAndGoesTheFrameAfter) {
    stream->SetIsActive(true);
    Frame(1.0 / 30.0, 1.0f / 30.0f);
    ASSERT_EQ(stream->Particles().size(), 1u);
    stream->SetIsActive(false);  // no more drops: the one out keeps falling
    Frame(0.5, 0.5f - 1.0f / 30.0f);
    ASSERT_EQ(stream->Particles().size(), 1u);
    Frame(0.6, 0.1f);  // from 0.33 it would pass 0 here
    ASSERT_EQ(stream->Particles().size(), 1u);
    EXPECT_FLOAT_EQ(stream->Particles()[0].position.y, 0.0f);
    EXPECT_TRUE(stream->Particles()[0].shouldDisappear);
    EXPECT_NEAR(stream->waterParticle.Get()->Position().y, WaterStreamBehavior::SPLASH_RISE, 1e-5f);
    Frame(0.7, 0.1f);
    EXPECT_TRUE(stream->Particles().empty());
    EXPECT_FALSE(stream->HasParticles());
    EXPECT_FALSE(line->engine::Component::Enabled()) << "an empty stream is still drawn";
}

TEST_F(WaterStreamTest, TheTubeHasARingPerDropAndAQuadPerPoint) {
    const struct {
        int points;
        size_t vertices;
        size_t indices;
    } cases[] = {{4, 8, 16}, {1, 2, 4}};  // one drop; one point per ring collapses every quad
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        WaterStreamBehavior::ParticleData records[2];
        records[0].size = 0.1f;
        records[1].localPosition = {0, -1, 0};
        records[1].size = 0.2f;
        std::vector<Vector3> vertices(c.vertices, Vector3{9, 9, 9});
        std::vector<int> indices(c.indices, -1);
        for (int k = 0; k < 2 * c.points; ++k)
            WaterStreamBehavior::BuildItem(k, records, c.points, vertices.data(), indices.data());
        for (const Vector3& v : vertices) EXPECT_LT(v.y, 9.0f) << "a vertex was never written";
        for (int i : indices) EXPECT_GE(i, 0) << "an index was never written";
        // Each ring lies around its drop at the drop's radius.
        for (int i = 0; i < c.points; ++i) {
            EXPECT_NEAR((vertices[i] - records[0].localPosition).Magnitude(), 0.1f, 1e-5f);
            EXPECT_NEAR((vertices[c.points + i] - records[1].localPosition).Magnitude(), 0.2f, 1e-5f);
        }
        // Quad i joins point i and the next of the ring above to the same two below.
        EXPECT_EQ(indices[0], 0);
        EXPECT_EQ(indices[2], c.points + (c.points > 1 ? 1 : 0));
        EXPECT_EQ(indices[3], c.points);
    }
}

}  // namespace

namespace {

// A drop started 5 units above a trigger at the origin falls at 10 units a second: it keeps its
// stream, flies by its velocity every frame, and the trigger it reaches switches it off there.
TEST(WaterParticleTest, ADropFliesByItsVelocityUntilItTouchesATrigger) {
    engine::World world;
    engine::RegisterEngineComponents();
    engine::GameObject* surface = world.CreateGameObject("Water");
    surface->AddComponent<engine::BoxCollider>()->size = {4, 1, 4};
    WaterStreamBehavior* stream = world.CreateGameObject("Stream")->AddComponent<WaterStreamBehavior>();
    engine::GameObject* g = world.CreateGameObject("Drop");
    g->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    g->AddComponent<engine::Rigidbody>();
    auto* drop = g->AddComponent<WaterParticleBehavior>();
    drop->Init(stream, {1, 5, 0}, {0, -10, 0});
    EXPECT_EQ(drop->Stream(), stream);
    EXPECT_EQ(drop->Position(), (Vector3{1, 5, 0}));
    world.StepFrames(10, 0.02f);
    EXPECT_TRUE(g->ActiveSelf());
    EXPECT_NEAR(drop->Position().y, 5.0f - 10.0f * 0.2f, 1e-4f);
    EXPECT_NEAR(drop->Position().x, 1.0f, 1e-6f);
    ASSERT_TRUE(world.StepUntil([g] { return !g->ActiveSelf(); }, 60, 0.02f)) << "the water never stopped the drop";
    // It stops at the surface's top (0.5), within the frame it crossed it and its own radius.
    EXPECT_LE(drop->Position().y, 0.5f + 0.1f + 1e-4f);
    EXPECT_GT(drop->Position().y, 0.5f - 10.0f * 0.02f - 0.1f - 1e-4f);
}

}  // namespace
