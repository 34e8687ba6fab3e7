// The experience stars and their screen trails, on the authored star, trail and particle
// templates.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "framework/pool/PoolSettings.h"
#include "game/hud/CustomUiParticleTrail.h"
#include "game/hud/ExperienceStarsManager.h"
#include "game/session/GameRegistry.h"

namespace {

using namespace Brightwell::HarborFalcon;
using Brightwell::Pool;
using Brightwell::PoolPrefab;
using Brightwell::PoolSettings;
using engine::Vector2;
using engine::Vector3;

class ExperienceStarsTest : public ::testing::Test {
protected:
    ExperienceStarsTest() {
        engine::ProcessState::ResetAll();
        RegisterGame();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        world = std::make_unique<engine::World>();
    }
    ~ExperienceStarsTest() override {
        world.reset();
        engine::ProcessState::ResetAll();
    }

    engine::GameObject* Rect(const char* name) {
        engine::GameObject* g = world->CreateGameObject(name);
        g->AddComponent<engine::RectTransform>();
        return g;
    }
    // The manager with the authored templates: stars land on the holder's origin.
    ExperienceStarsManager* MakeManager() {
        world->BeginBatch();  // Awake once the fields are set
        engine::GameObject* holder = Rect("Star Icon");
        engine::GameObject* trails = Rect("Trails");
        trails->GetTransform()->SetParent(holder->GetTransform(), false);
        engine::GameObject* g = Rect("Stars");
        auto* m = g->AddComponent<ExperienceStarsManager>();
        m->starsHolder = holder->GetComponent<engine::RectTransform>();
        m->particlesParent = trails->GetComponent<engine::RectTransform>();
        m->starTemplate = engine::TemplateRef::Load("templates/hud/ExperienceStar.json");
        m->trailTemplate = engine::TemplateRef::Load("templates/hud/ExperienceStarTrail.json");
        m->particleTemplate = engine::TemplateRef::Load("templates/hud/ExperienceStarParticle.json");
        world->EndBatch();
        return m;
    }
    // A trail emitting along +x particles of one lifetime, straight ahead at 100 units a second.
    CustomUiParticleTrail* MakeTrail(int perSecond, float lifetime, Pool& particles) {
        CustomUIParticleSettings s;
        s.emissionPerSecond = perSecond;
        s.lifetime = {lifetime, lifetime};
        s.angle = {0, 0};
        s.speed = {100, 100};
        world->BeginBatch();
        engine::GameObject* g = Rect("Trail");
        auto* trail = g->AddComponent<CustomUiParticleTrail>();
        trail->settings =
            engine::AssetRef<CustomUIParticleSettings>("test", std::make_shared<CustomUIParticleSettings>(s));
        trail->targetRect = g->GetComponent<engine::RectTransform>();
        world->EndBatch();
        trail->SetPool(&particles);
        trail->NormalizedVelocity = {1, 0, 0};
        trail->SetAnchoredPos({10, 20});
        trail->Init();
        trail->IsPlaying = true;
        return trail;
    }
    std::unique_ptr<Pool> ParticlePool() {
        auto pool = std::make_unique<Pool>(PoolSettings(
            "particles", PoolPrefab(engine::TemplateRef::Load("templates/hud/ExperienceStarParticle.json")), 4, true));
        pool->Initialize();
        return pool;
    }

    std::unique_ptr<engine::World> world;
};

TEST_F(ExperienceStarsTest, ATrailCatchesUpOnItsEmissionAndPlacesEachParticleWhereItWouldBe) {
    auto pool = ParticlePool();
    CustomUiParticleTrail* trail = MakeTrail(20, 1, *pool);
    world->StepFrames(1, 0.1f);
    ASSERT_EQ(trail->Particles().size(), 2u) << "a frame of 0.1 s at 20 a second gives two particles";
    const CustomUIParticle* older = trail->Particles()[0].Get();
    const CustomUIParticle* newer = trail->Particles()[1].Get();
    EXPECT_NEAR(older->SpawnTime + 0.05f, newer->SpawnTime, 1e-4f);
    EXPECT_NEAR(older->AnchoredPosition().x, 15.0f, 1e-3f) << "born 0.05 s ago, 0.05 s along its velocity";
    EXPECT_NEAR(newer->AnchoredPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(older->AnchoredPosition().y, 20.0f, 1e-3f);
}

TEST_F(ExperienceStarsTest, AStoppedTrailLetsItsParticlesDieOutAndThenGoesBackToItsPool) {
    auto pool = ParticlePool();
    CustomUiParticleTrail* trail = MakeTrail(10, 0.5f, *pool);
    world->StepFrames(3, 0.1f);
    ASSERT_FALSE(trail->Particles().empty());
    trail->IsPlaying = false;
    trail->DisableWhenReady = true;
    CustomUIParticle* last = trail->Particles().back().Get();
    const float x = last->AnchoredPosition().x;
    world->StepFrames(1, 0.1f);
    EXPECT_TRUE(trail->GetGameObject()->ActiveSelf()) << "gone with particles still alive";
    EXPECT_GT(last->AnchoredPosition().x, x) << "the particles stopped with their trail";
    world->StepFrames(6, 0.1f);
    EXPECT_TRUE(trail->Particles().empty());
    EXPECT_FALSE(last->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(trail->GetGameObject()->ActiveSelf()) << "the drained trail stayed out of its pool";
}

TEST_F(ExperienceStarsTest, AFlightCompletesOnceWhenItsLastStarHasLandedAndALaterOneTakesOver) {
    ExperienceStarsManager* m = MakeManager();
    int first = 0, second = 0, none = 0;

    // No stars: nothing flies and the completion never runs.
    m->PlayXpGainedAnimation(0, Vector3::Zero(), [&none] { ++none; });
    world->StepFrames(120, 1.0f / 60);
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(m->StarsInFlight().empty());

    m->PlayXpGainedAnimation(3, Vector3::Zero(), [&first] { ++first; });
    ASSERT_EQ(m->StarsInFlight().size(), 3u);
    world->StepFrames(10, 1.0f / 60);
    // A second gain while the first stars fly: they share one completion, the later one.
    m->PlayXpGainedAnimation(2, Vector3::Zero(), [&second] { ++second; });
    EXPECT_EQ(m->StarsInFlight().size(), 5u);
    world->StepFrames(60 * 3, 1.0f / 60);
    EXPECT_TRUE(m->StarsInFlight().empty());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Every star has landed on the holder's origin and gone back to its pool.
    for (engine::Transform* child : m->starsHolder->GetTransform()->Children())
        if (child->GetGameObject()->Name() == "Experience Star") {
            EXPECT_FALSE(child->GetGameObject()->ActiveSelf());
        }
    world->StepFrames(60, 1.0f / 60);
    EXPECT_EQ(second, 1);
}

}  // namespace

// The star is drawn once at boot; its pixels must stay exactly these (a fingerprint of all
// 128 x 128 RGBA bytes), and the shape must read as a star: a solid middle, clear corners,
// soft edges and a point at the top.
TEST(ExperienceStarSprite, IsAGoldenStarWithSoftEdgesAndTheSamePixelsEveryTime) {
    RegisterStarSprite();
    const int id = engine::SpriteLibrary::Find(STAR_SPRITE);
    ASSERT_GE(id, 0);
    const engine::UISprite* star = engine::SpriteLibrary::Get(id);
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->width, 128);
    ASSERT_EQ(star->height, 128);
    ASSERT_EQ(star->rgba.size(), 128u * 128u * 4u);
    const auto alpha = [&](int x, int y) { return star->rgba[(static_cast<size_t>(y) * 128 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(64, 66), 255);  // the middle
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {64, 127}}) EXPECT_EQ(alpha(x, y), 0);
    int soft = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) soft += alpha(x, y) > 0 && alpha(x, y) < 255;
    EXPECT_GT(soft, 200);                          // anti-aliased all round
    EXPECT_GT(alpha(64, 10), 0);                   // the top point reaches up
    EXPECT_EQ(alpha(64, 100), 0);                  // between the two lower points
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::uint8_t b : star->rgba) hash = (hash ^ b) * 1099511628211ull;
    EXPECT_EQ(hash, 14645598645822201997ull) << std::hex << hash;
}
