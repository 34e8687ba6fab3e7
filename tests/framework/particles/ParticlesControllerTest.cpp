/*
 * Plays effects through the static ParticlesController in a stepped world and checks on which
 * frame each one is stopped and handed back. A name and a template are registered and yield a
 * hash, PlayParticle turns the hash into a ParticleCase holding a pooled instance, and a watcher
 * started by Activate later returns that case. The watcher looks at the active list on each fifth
 * frame, so the expected frame numbers are multiples of five counted from Activate. Registered
 * kinds, pools and the tween runner sit in static state that outlives a world, so the fixture
 * resets it on both sides of each test. The last test covers ParticleDisabler, which works without
 * the controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/particles/ParticleDisabler.h"
#include "framework/particles/ParticlesController.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/Tween.h"

using namespace Brightwell;
using engine::GameObject;
using engine::LogCapture;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Frame f ends at f x 0.25 s, so the watcher's checks on frames 5, 10 and 15 fall at 1.25, 2.5 and
// 3.75 s.
constexpr float kDt = 0.25f;  // exact in binary, so game time adds up exactly

// Settings copied onto a template's particle system, with times in seconds. The defaults describe
// a looping effect, which does not end by itself; a test that needs an ending sets loop to false,
// gives the case a duration or forces it off.
struct Effect {
    bool loop = true;
    float duration = 1.0f;
    float lifetime = 0.5f;
};

// A world with the tween runner that hosts the watcher, and templates built in code.
class ParticlesControllerTest : public ::testing::Test {
protected:
    // The world member is already built when this body runs, so objects can be created here.
    // Resetting comes before the Tween is added, because the reset would otherwise wipe the runner
    // that has just been initialised.
    ParticlesControllerTest() {
        engine::RegisterEngineDataComponents();
        engine::ComponentRegistry::Register<ParticlesController>("ParticlesController");
        ResetStatics();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(300, 30, 0, false);
    }
    // A destructor body runs before the members are destroyed, so the static state is dropped
    // while the world and its objects still exist.
    ~ParticlesControllerTest() override { ResetStatics(); }

    static void ResetStatics() {
        ParticlesController::ResetState();
        PoolManager::ResetState();
        Tween::ResetState();
    }

    // An inactive template object carrying a particle system (or none).
    GameObject* Template(const std::string& name, Effect e, bool withSystem = true) {
        GameObject* g = world.CreateGameObject(name);
        if (withSystem) {
            auto* p = g->AddComponent<ParticleSystem>();
            p->SetLoop(e.loop);
            p->SetDuration(e.duration);
            p->SetStartLifetime(e.lifetime);
        }
        // Switched off only once the system is configured. Instances come from an inactive
        // template, so it is PlayParticle that has to switch them on.
        g->SetActive(false);
        return g;
    }

    // Gives back the hash to play by, or -1 when the name is already taken. The template object
    // gets the suffix "Template", which lets a test tell the registered name from the object's
    // name.
    int Register(const std::string& name, Effect e = {}, bool withSystem = true) {
        return ParticlesController::RegisterParticle(name, Template(name + "Template", e, withSystem));
    }

    // Steps until the case left the active list; the frames it took, or -1.
    int FramesUntilReturned(const ParticleCase* c, int maxFrames = 100) {
        for (int f = 1; f <= maxFrames; ++f) {
            world.Step(kDt);
            if (!c->IsActive()) return f;
        }
        return -1;
    }

    engine::World world;
};

TEST_F(ParticlesControllerTest, TimedEffectIsStoppedAndReturnedOnFifthFrameChecksThenReused) {
    const int hash = Register("Spray", {.loop = true, .duration = 1, .lifetime = 0.5f});
    ASSERT_EQ(hash, ParticlesController::GetHash("Spray"));
    ParticlesController::Activate();

    ParticleCase* c = ParticlesController::PlayParticle(hash);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->ParticleSystem(), nullptr);
    GameObject* instance = c->Instance();
    EXPECT_TRUE(instance->ActiveSelf());
    EXPECT_TRUE(c->ParticleSystem()->IsPlaying());
    // The setters return the case itself so that calls can be chained. The limit is set at game
    // time 0, hence a disable time of 0 + 2 = 2 s.
    EXPECT_EQ(c->SetDuration(2), c);
    EXPECT_EQ(c->DisableTime(), 2.0f);

    // Checks fall on frames 5, 10, 15...: game time passes 2 s on frame 9, so the check of frame
    // 10 stops emission; the last particle dies 0.5 s later and the check of frame 15 returns it.
    int stoppedOn = -1, returnedOn = -1;
    // Both events are recorded in one run because stopping and returning happen on different
    // checks. The system pointer is tested before use, and the bound of 20 frames ends the loop if
    // the case is never returned.
    for (int f = 1; f <= 20 && returnedOn < 0; ++f) {
        world.Step(kDt);
        if (stoppedOn < 0 && c->ParticleSystem() && !c->ParticleSystem()->IsPlaying()) stoppedOn = f;
        if (!c->IsActive()) returnedOn = f;
    }
    EXPECT_EQ(stoppedOn, 10);
    EXPECT_EQ(returnedOn, 15);
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 0);
    EXPECT_TRUE(ParticlesController::ActiveParticles().empty());

    // The next play takes the same instance and case back, with no time limit.
    ParticleCase* again = ParticlesController::PlayParticle(hash);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, c);
    EXPECT_EQ(again->Instance(), instance);
    // The reused case must not inherit the 2 s limit of its previous play; -1 stands for no limit.
    EXPECT_EQ(again->DisableTime(), -1.0f);
    EXPECT_TRUE(instance->ActiveSelf());
    const Particle* kind = ParticlesController::GetRegisteredParticle(hash);
    // One pooled object and one case after two plays show that the second play reused both instead
    // of making new ones.
    EXPECT_EQ(kind->ParticlePool()->PooledObjects().size(), 1u);
    EXPECT_EQ(kind->CasesCount(), 1);
}

TEST_F(ParticlesControllerTest, LoopingEffectStaysUntilForceDisableWhileAOneShotEndsByItself) {
    const int loopHash = Register("Highlight", {.loop = true, .duration = 1, .lifetime = 0.5f});
    const int shotHash = Register("Poof", {.loop = false, .duration = 0.5f, .lifetime = 0.5f});
    ParticlesController::Activate();
    ParticleCase* highlight = ParticlesController::PlayParticle(loopHash);
    ParticleCase* poof = ParticlesController::PlayParticle(shotHash);
    ASSERT_TRUE(highlight && poof);
    EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 2);

    // The one-shot emits 0.5 s and its particles live 0.5 s more: the check of frame 5 returns it.
    EXPECT_EQ(FramesUntilReturned(poof), 5);
    // 60 frames are 15 s, ten times the 1.5 s that one cycle and its last particles take, so a
    // looping effect that could end by itself would be gone by now.
    world.StepFrames(60, kDt);
    EXPECT_TRUE(highlight->IsActive());
    EXPECT_EQ(ParticlesController::ActiveParticles(), std::vector<ParticleCase*>{highlight});

    GameObject* instance = highlight->Instance();
    // ForceDisable only files a request. The instance stays out until the watcher sees the request
    // at a check, stops the emission and finds the particles gone at a later one.
    EXPECT_EQ(highlight->ForceDisable(), highlight);
    EXPECT_TRUE(highlight->IsForceDisabledRequired());
    // 65 frames so far: stopped by the check of frame 70, returned by the one of frame 75.
    EXPECT_EQ(FramesUntilReturned(highlight), 10);
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 0);
}

TEST_F(ParticlesControllerTest, UnknownHashOrNameLogsAndReturnsNothing) {
    Register("Spray");
    ParticlesController::Activate();
    // A hash can be computed for a name that was never registered, so having a hash does not mean
    // that the kind exists.
    const int unknown = ParticlesController::GetHash("Sparks");
    LogCapture log;
    EXPECT_EQ(ParticlesController::PlayParticle(unknown), nullptr);
    EXPECT_EQ(ParticlesController::PlayParticle(std::string("Sparks")), nullptr);
    // The two overloads report differently: the one taking a hash can only print the number, the
    // one taking a name prints the name.
    EXPECT_TRUE(log.Contains("[Particles System]: Particle with hash " + std::to_string(unknown) + " is missing!"));
    EXPECT_TRUE(log.Contains("[Particles System]: Particle with type Sparks is missing!"));
    EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 0);
    world.StepFrames(10, kDt);  // the watcher copes with the empty list
    EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 0);
}

TEST_F(ParticlesControllerTest, DuplicateNameLogsAndKeepsTheFirstKind) {
    const int first = Register("Spray");
    GameObject* firstTemplate = ParticlesController::GetRegisteredParticle(first)->ParticlePrefab().object.Get();
    LogCapture log;
    // This call builds a second template with the same object name as the first. Names could not
    // tell the two apart, which is why the pointers are compared below.
    EXPECT_EQ(Register("Spray"), -1);
    EXPECT_TRUE(log.Contains("[Particle Controller]: Particle with name Spray already register!"));
    EXPECT_EQ(ParticlesController::GetRegisteredParticle(first)->ParticlePrefab().object.Get(), firstTemplate);
}

TEST_F(ParticlesControllerTest, UnloadWithoutWatcherTakesBackEveryEffectAndKeepsTheKinds) {
    const int hash = Register("Highlight");
    GameObject* parent = world.CreateGameObject("Zone");
    parent->GetTransform()->SetPosition({5, 0, 0});
    // Activate has not been called, so playing works without a watcher. The second play finds the
    // first instance in use and has to make another.
    ParticleCase* a = ParticlesController::PlayParticle(hash);
    ParticleCase* b = ParticlesController::PlayParticle(hash);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Instance(), b->Instance());
    a->SetTarget(parent->GetTransform(), {0, 1, 0});
    GameObject* ia = a->Instance();
    GameObject* ib = b->Instance();
    // The offset is added to the target's position: (5,0,0) + (0,1,0) = (5,1,0).
    EXPECT_EQ(ia->GetTransform()->Position(), Vector3(5, 1, 0));
    EXPECT_FALSE(ParticlesController::UpdateCoroutine());

    ParticlesController::Unload();
    EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 0);
    EXPECT_TRUE(ParticlesController::ActiveParticles().empty());
    for (GameObject* g : {ia, ib}) EXPECT_FALSE(g->ActiveSelf());
    // Detached with its world position kept.
    EXPECT_EQ(ia->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(ia->GetTransform()->Position(), Vector3(5, 1, 0));
    // A stale handle no longer reaches the pooled instance.
    a->SetPosition({9, 9, 9})->ForceDisable();
    EXPECT_EQ(ia->GetTransform()->Position(), Vector3(5, 1, 0));

    // The next level plays the same kind from the same pool.
    ParticlesController::Activate();
    ParticleCase* c = ParticlesController::PlayParticle(hash);
    ASSERT_NE(c, nullptr);
    // The case handed out now may be one that was used before, so an old force request must not
    // show up on it.
    EXPECT_FALSE(c->IsForceDisabled());
    // Still the two instances made before the unload, so the pool survived and the new play took
    // one of them.
    EXPECT_EQ(ParticlesController::GetRegisteredParticle(hash)->ParticlePool()->PooledObjects().size(), 2u);
}

TEST_F(ParticlesControllerTest, UnloadStopsTheWatcher) {
    const int hash = Register("Spray");
    ParticlesController::Activate();
    // The handle is kept in a local so that the same routine can be asked about after the
    // controller has let go of it.
    engine::RoutineHandle watcher = ParticlesController::UpdateCoroutine();
    EXPECT_TRUE(watcher.IsRunning());
    ParticlesController::Unload();
    EXPECT_FALSE(watcher.IsRunning());

    // Without a watcher a finished effect is not returned.
    ParticleCase* c = ParticlesController::PlayParticle(hash)->ForceDisable();
    world.StepFrames(20, kDt);
    EXPECT_TRUE(c->IsActive());
}

TEST_F(ParticlesControllerTest, EachKindHasAnEmptyPrivatePoolNamedAfterItsTemplate) {
    const int hash = Register("Spray");
    const Particle* kind = ParticlesController::GetRegisteredParticle(hash);
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->IsInitialised());
    const Pool* pool = kind->ParticlePool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Name(), "SprayTemplate");
    // The pool starts at size zero and may grow, so no instance exists until the first play asks
    // for one.
    EXPECT_EQ(pool->Size(), 0);
    EXPECT_TRUE(pool->AutoSizeIncrement());
    EXPECT_TRUE(pool->PooledObjects().empty());
    // The pool belongs to the kind and is not entered in the PoolManager, so a shared pool could
    // use the same name without a clash.
    EXPECT_FALSE(PoolManager::PoolExists("SprayTemplate"));

    ParticleCase* c = ParticlesController::PlayParticle(hash);
    c->SetPosition({1, 2, 3})->SetScale({2, 2, 2})->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    engine::Transform* t = c->Instance()->GetTransform();
    EXPECT_EQ(t->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));
    // The angle goes through a quaternion and back, so it is compared with a tolerance while
    // position and scale are compared exactly.
    EXPECT_NEAR(t->LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(ParticlesControllerTest, TemplateWithoutSystemGivesACaseReturnedAtTheFirstCheck) {
    const int hash = Register("Broken", {}, false);
    ParticlesController::Activate();
    ParticleCase* c = ParticlesController::PlayParticle(hash);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ParticleSystem(), nullptr);
    // Without a system the setters must still be harmless, and there are no particles to wait for,
    // so a single check is enough to return the case.
    c->SetPosition({1, 0, 0})->SetDuration(1);
    EXPECT_EQ(FramesUntilReturned(c), 5);
}

TEST_F(ParticlesControllerTest, AuthoredKindsAreRegisteredInListOrderAtStartUp) {
    const char* scene = R"({"objects": [
        {"id": 1, "name": "Money", "active": false, "components": [{"type": "ParticleSystem", "fields": {"loop": false}}]},
        {"id": 2, "name": "Particles", "components": [{"type": "ParticlesController", "fields": {"particles": [
            {"particleName": "Money", "particleObject": {"ref": 1}},
            {"particleName": "Money", "particleObject": null}
        ]}}]}
    ]})";
    // The loader is not passed a world; the objects appear in the fixture's world. The component
    // types must have been registered by name beforehand, as the constructor does.
    auto result = engine::SceneLoader::LoadFromText(scene, "particles.json");
    ASSERT_TRUE(result.ok) << result.error;
    auto* controller = world.FindObjectOfType<ParticlesController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Particles().size(), 2u);

    LogCapture log;
    controller->Initialise();
    EXPECT_TRUE(controller->IsInitialised());
    // The second entry repeats the name with a null object. The repeated name is what gets
    // reported, and the first entry keeps its template.
    EXPECT_TRUE(log.Contains("[Particle Controller]: Particle with name Money already register!"));
    EXPECT_TRUE(log.Contains("[Particles System]: Initialised"));
    const Particle* kind = ParticlesController::GetRegisteredParticle(ParticlesController::GetHash("Money"));
    ASSERT_NE(kind, nullptr);
    // The registered name and the template's object name are both Money here, so this agrees with
    // the rule that the pool is named after the template.
    EXPECT_EQ(kind->ParticlePool()->Name(), "Money");
    ParticleCase* c = ParticlesController::PlayParticle(std::string("Money"));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->ParticleSystem(), nullptr);
}

// A one-shot effect puts itself away its delay after each switch-on; switched on again before
// then, it counts from the new start.
TEST_F(ParticlesControllerTest, ADisablerSwitchesItsObjectOffItsDelayAfterEachSwitchOn) {
    GameObject* poof = world.CreateGameObject("Poof");
    poof->SetActive(false);
    // The object is switched off before the component is added, so the delay is already in place
    // when the first switch-on starts the count.
    poof->AddComponent<ParticleDisabler>()->delay = 1.0f;
    poof->SetActive(true);
    world.StepFrames(3, kDt);
    EXPECT_TRUE(poof->ActiveSelf());
    poof->SetActive(false);
    poof->SetActive(true);  // restarts the count
    world.StepFrames(3, kDt);
    // 1.5 s have passed since the first switch-on but only 0.75 s since the second, so the first
    // count must have been dropped.
    EXPECT_TRUE(poof->ActiveSelf());
    // Two more frames bring the second count to 1.25 s, past the delay of 1 s.
    world.StepFrames(2, kDt);
    EXPECT_FALSE(poof->ActiveSelf());
}

}  // namespace
