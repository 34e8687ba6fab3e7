// The jetpack played as a person plays it: walk off the quay's west end into the harbour,
// fly across the water to the first pier and land there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/WaterStreamBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/LevelData.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::PlayerBehavior;
using Brightwell::HarborFalcon::WaterStreamBehavior;

constexpr int kSecond = 60;
// On the quay by its west end, out in the harbour, and on the first pier across the water.
const engine::Vector3 kQuay{-12.0f, 0.0f, -3.0f};
const engine::Vector3 kHarbour{-12.0f, 0.0f, 8.0f};
const engine::Vector3 kPier{-0.5f, 0.0f, 13.0f};
// What walks for a living: everything but the water.
constexpr int kWalkersMask = ~PlayerBehavior::WATER_AREA_MASK;

// Whether a path, sampled every half unit, passes over water.
bool CrossesWater(const engine::NavMeshPath& path) {
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const engine::Vector3 a = path.corners[i - 1], b = path.corners[i];
        const int steps = static_cast<int>((b - a).Magnitude() / 0.5f) + 1;
        for (int k = 0; k <= steps; ++k) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition(engine::Vector3::Lerp(a, b, static_cast<float>(k) / steps), 0.1f,
                                                PlayerBehavior::WATER_AREA_MASK, hit))
                return true;
        }
    }
    return false;
}

class JetpackFlightPlayTest : public test_support::HeadlessGameTest {
protected:
    // HF_RECORD_FLIGHT names a file for this play's input (a picture of the flight is drawn
    // from it, cut at the frame the test prints when the player is out over the water).
    void Configure(app::AppOptions& o) override {
        if (const char* to = std::getenv("HF_RECORD_FLIGHT")) o.record = to;
    }
};

TEST_F(JetpackFlightPlayTest, ThePlayerWalksOffTheQuayAndFliesOverTheWaterToThePier) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PlayerBehavior* player = PlayerBehavior::Instance();

    // The way from the quay to the pier cuts across the harbour; the workers' way goes round.
    engine::NavMeshPath flight, walk;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(kQuay, kPier, engine::NavAreas::AllAreas, flight));
    EXPECT_TRUE(CrossesWater(flight)) << "the water is no part of the player's way";
    EXPECT_FALSE(CrossesWater(walk)) << "a worker's way goes over the water";

    ASSERT_NO_FATAL_FAILURE(WalkTo(kQuay));
    EXPECT_FALSE(player->IsFlying());
    EXPECT_FALSE(player->jetpackTransform.Get()->GetGameObject()->ActiveSelf()) << "the jetpack shows on the quay";

    // Off the edge: the jetpack grows in and both streams pour down to the water.
    ASSERT_NO_FATAL_FAILURE(WalkTo(kHarbour));
    EXPECT_TRUE(player->IsFlying());
    if (std::getenv("HF_RECORD_FLIGHT"))
        std::printf("flying at frame %lld\n", static_cast<long long>(engine::Time::FrameCount()));
    EXPECT_TRUE(PlayerBehavior::IsOverWater(PlayerBehavior::Position()));
    EXPECT_GT(PlayerBehavior::Position().z, 2.0f) << "the player never left the quay";
    EXPECT_TRUE(player->jetpackTransform.Get()->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(player->jetpackGraphics.Get()->LocalScale().x, 1.0f, 1e-4f);
    if (engine::Animator* animator = player->PlayerAnimator()) {
        EXPECT_TRUE(animator->GetBool(PlayerBehavior::IS_FLYING));
    }
    for (WaterStreamBehavior* stream : {player->stream1.Get(), player->stream2.Get()}) {
        ASSERT_NE(stream, nullptr);
        EXPECT_TRUE(stream->IsActive());
        EXPECT_TRUE(stream->HasParticles());
        EXPECT_TRUE(stream->lineRenderer.Get()->engine::Component::Enabled()) << "the stream is not drawn";
    }
    // The streams wear the world's colour.
    const engine::Color colour = LevelController::LoadedLevelData()->WaterStreamColor();
    const engine::Color drawn = player->stream1.Get()->lineRenderer.Get()->EndColor();
    EXPECT_NEAR(drawn.r, colour.r, 1e-4f);
    EXPECT_NEAR(drawn.b, colour.b, 1e-4f);

    // Across to the pier: the jetpack goes, the streams stop and their water falls away.
    ASSERT_NO_FATAL_FAILURE(WalkTo(kPier));
    EXPECT_FALSE(player->IsFlying());
    Frames(kSecond / 2);
    EXPECT_FALSE(player->jetpackTransform.Get()->GetGameObject()->ActiveSelf()) << "the jetpack stays on the pier";
    Frames(kSecond);
    for (WaterStreamBehavior* stream : {player->stream1.Get(), player->stream2.Get()}) {
        EXPECT_FALSE(stream->IsActive());
        EXPECT_FALSE(stream->HasParticles()) << "water still falls a second and a half after landing";
    }
    if (std::getenv("HF_RECORD_FLIGHT")) game_->Quit();  // writes the recording
}

}  // namespace
