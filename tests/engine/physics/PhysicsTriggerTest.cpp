/*
 * Drives trigger events through a real world and compares everything that was heard, in order.
 * Objects carry a Recorder that appends one line per callback to a shared trace; a test changes
 * the scene, advances one fixed step of 0.02 and checks the whole trace, so an extra or misplaced
 * event fails as surely as a lost one. Other tests ask the overlap queries directly, check that a
 * world's physics pass goes away with it, and cover the table of layer names. Layers and the
 * ignore matrix are global, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Writes "<object>.<Event>:<other object>" to a shared trace.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* trace) : trace_(trace) {}
    void OnTriggerEnter(Collider* other) override {
        // Logged before the hook runs, because the hook may destroy the other object or this one,
        // after which the names could not be read.
        Log("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider* other) override { Log("Stay", other); }
    void OnTriggerExit(Collider* other) override { Log("Exit", other); }
    std::function<void(Collider*)> onEnter;

private:
    void Log(const char* what, Collider* other) {
        // The other name is that of the object holding the collider, even when the body sits on
        // its parent.
        trace_->push_back(GetGameObject()->Name() + "." + what + ":" + other->GetGameObject()->Name());
    }
    std::vector<std::string>* trace_;
};

class PhysicsTriggerTest : public ::testing::Test {
protected:
    // Both tables outlive a world, so they are cleared before a test as well as after it; a test
    // then neither inherits definitions nor leaves one behind.
    void SetUp() override {
        Layers::Reset();
        Physics::ResetLayerCollisionMatrix();
    }
    void TearDown() override {
        Layers::Reset();
        Physics::ResetLayerCollisionMatrix();
    }

    // Neither this nor Mover sets isTrigger, so the events expected below rest on the colliders'
    // default. A zone has no body of its own, so it needs a mover with one to raise anything.
    GameObject* Zone(const std::string& name, Vector3 pos, Vector3 size = {2, 2, 2}) {
        GameObject* g = world.CreateGameObject(name);
        g->GetTransform()->SetPosition(pos);
        g->AddComponent<BoxCollider>()->size = size;
        g->AddComponent<Recorder>(&trace);
        return g;
    }
    GameObject* Mover(const std::string& name, Vector3 pos, bool body = true) {
        GameObject* g = world.CreateGameObject(name);
        g->GetTransform()->SetPosition(pos);
        g->AddComponent<SphereCollider>()->radius = 0.5f;
        if (body) g->AddComponent<Rigidbody>();
        g->AddComponent<Recorder>(&trace);
        return g;
    }
    // One frame of exactly one fixed step; returns what it raised.
    std::vector<std::string> Step() {
        trace.clear();
        world.Step(0.02f);
        return trace;
    }
    using Lines = std::vector<std::string>;

    // Declared before the world and so destroyed after it: recorders keep a pointer to this vector
    // for as long as they live.
    std::vector<std::string> trace;
    World world;
};

TEST_F(PhysicsTriggerTest, SphereMovingThroughBoxEntersStaysAndExits) {
    Zone("zone", {0, 0, 0});
    GameObject* ball = Mover("ball", {-3, 0, 0});
    // The box spans x -1..1 and the ball's radius is 0.5, so it touches for |x| <= 1.5.
    std::vector<Lines> steps;
    // At x = -1.5 the ball's edge lies exactly on the face at -1, and contact counts as overlap,
    // so Enter comes there. The same holds at 1.5, which is still a Stay.
    for (float x : {-2.0f, -1.5f, 0.0f, 1.5f, 2.0f, 3.0f}) {
        ball->GetTransform()->SetPosition({x, 0, 0});
        steps.push_back(Step());
    }
    const std::vector<Lines> expected = {
        {},
        {"zone.Enter:ball", "ball.Enter:zone"},
        {"zone.Stay:ball", "ball.Stay:zone"},
        {"zone.Stay:ball", "ball.Stay:zone"},
        {"zone.Exit:ball", "ball.Exit:zone"},
        {},
    };
    EXPECT_EQ(steps, expected);
}

TEST_F(PhysicsTriggerTest, EventsNeedARigidbodyOnOneSide) {
    struct Case {
        const char* name;
        bool bodyOnBall, bodyOnZone, bodyOnBallParent;
        Lines expected;
        bool bothSolid = false;
    };
    const std::vector<Case> cases = {
        {"no body", false, false, false, {}},
        {"body on the mover", true, false, false, {"zone.Enter:ball", "ball.Enter:zone"}},
        {"body on the zone", false, true, false, {"zone.Enter:ball", "ball.Enter:zone"}},
        // A body on the parent makes the child's collider part of it; the parent hears too.
        {"body on the parent", false, false, true, {"zone.Enter:ball", "ball.Enter:zone", "carrier.Enter:zone"}},
        // Without a trigger on either side it would be a collision, which nothing simulates.
        {"two solid colliders", true, false, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        trace.clear();
        GameObject* zone = w.CreateGameObject("zone");
        // Nothing is given a position, so the shapes overlap at the origin and only bodies and
        // trigger flags decide the outcome.
        zone->AddComponent<BoxCollider>()->isTrigger = !c.bothSolid;
        zone->AddComponent<Recorder>(&trace);
        if (c.bodyOnZone) zone->AddComponent<Rigidbody>();
        GameObject* carrier = w.CreateGameObject("carrier");
        // The carrier has no collider; it can hear an event only as owner of the ball's body.
        carrier->AddComponent<Recorder>(&trace);
        if (c.bodyOnBallParent) carrier->AddComponent<Rigidbody>();
        GameObject* ball = w.CreateGameObject("ball", carrier->GetTransform());
        ball->AddComponent<SphereCollider>()->isTrigger = !c.bothSolid;
        ball->AddComponent<Recorder>(&trace);
        if (c.bodyOnBall) ball->AddComponent<Rigidbody>();
        w.Step(0.02f);
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(PhysicsTriggerTest, LayerMatrixIgnoresPairsAndRestoresThem) {
    ASSERT_TRUE(Layers::Define(8, "Player"));
    ASSERT_TRUE(Layers::Define(9, "Buying Point"));
    GameObject* zone = Zone("zone", {0, 0, 0});
    zone->SetLayer(Layers::NameToLayer("Buying Point"));
    GameObject* player = Mover("player", {0, 0, 0});
    player->SetLayer(Layers::NameToLayer("Player"));

    // Set with the layers in one order and read in the other: the rule belongs to the unordered
    // pair.
    Physics::IgnoreLayerCollision(9, 8, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Step(), Lines{});
    Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_EQ(Step(), (Lines{"zone.Enter:player", "player.Enter:zone"}));
    // Ignoring an overlapping pair is leaving it.
    Physics::IgnoreLayerCollision(8, 9, true);
    EXPECT_EQ(Step(), (Lines{"zone.Exit:player", "player.Exit:zone"}));
}

// Switching a collider or its object off is not the same as moving apart: the pair is forgotten in
// silence, and on return it counts as new, with Enter and not Stay.
TEST_F(PhysicsTriggerTest, LeavingThePassFiresNoExitAndComingBackEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(GameObject* zone, GameObject* ball, bool on)> toggle;
    };
    const std::vector<Case> cases = {
        {"zone collider disabled",
         [](GameObject* z, GameObject*, bool on) { z->GetComponent<BoxCollider>()->SetEnabled(on); }},
        {"zone object inactive", [](GameObject* z, GameObject*, bool on) { z->SetActive(on); }},
        {"mover object inactive", [](GameObject*, GameObject* b, bool on) { b->SetActive(on); }},
        {"mover's parent inactive",
         [](GameObject*, GameObject* b, bool on) { b->GetTransform()->Parent()->GetGameObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        std::vector<std::string> t;
        GameObject* zone = w.CreateGameObject("zone");
        zone->AddComponent<BoxCollider>();
        zone->AddComponent<Recorder>(&t);
        GameObject* root = w.CreateGameObject("root");
        GameObject* ball = w.CreateGameObject("ball", root->GetTransform());
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<Recorder>(&t);
        w.Step(0.02f);
        ASSERT_EQ(t, (Lines{"zone.Enter:ball", "ball.Enter:zone"}));

        t.clear();
        c.toggle(zone, ball, false);
        w.StepFrames(2, 0.02f);
        EXPECT_EQ(t, Lines{});
        c.toggle(zone, ball, true);
        w.Step(0.02f);
        EXPECT_EQ(t, (Lines{"zone.Enter:ball", "ball.Enter:zone"}));
    }
}

TEST_F(PhysicsTriggerTest, ColliderStandingStillSeesEveryChangeToWhatItsShapeComesFrom) {
    // A box zone under a rack in a yard, a capsule post and a ball, none touching; after two quiet steps
    // one thing changes, and the next step (and any query before it) must see it; undoing it
    // must be seen as well.
    struct Case {
        const char* name;
        const char* zone;  // the collider that comes to touch the ball
        // False has to restore the values the scene is built with below, or the quiet state would
        // not return.
        std::function<void(World& w, bool on)> change;
    };
    // These look objects up by name at call time, since the table is built once, before any of the
    // worlds it is used on exists.
    auto box = [](World& w) { return w.Find("zone")->GetComponent<BoxCollider>(); };
    auto post = [](World& w) { return w.Find("post")->GetComponent<CapsuleCollider>(); };
    auto rack = [](World& w) { return w.Find("rack")->GetTransform(); };
    // The ball stands at x 5 with radius 0.5 and the zone reaches x 1, so each zone case has to
    // carry its box to at least 4.5. Moving the parent by 4 takes it to 5; turning it by 90
    // degrees lays the 12 long side along x, reaching 6. The two box sizes use the same numbers in
    // another order, so a comparison by volume would miss that change.
    const std::vector<Case> cases = {
        {"box grows", "zone",
         [&](World& w, bool on) {
             box(w)->size = on ? Vector3{12, 2, 2} : Vector3{2, 2, 12};
         }},
        {"box centre moves", "zone",
         [&](World& w, bool on) {
             box(w)->center = on ? Vector3{5, 0, 0} : Vector3{};
         }},
        {"its own transform moves", "zone",
         [&](World& w, bool on) {
             w.Find("zone")->GetTransform()->SetLocalPosition({on ? 4.5f : 0.0f, 0, 0});
         }},
        {"parent moves", "zone",
         [&](World& w, bool on) {
             rack(w)->SetLocalPosition({on ? 4.0f : 0.0f, 0, 0});
         }},
        {"parent turns", "zone",
         [&](World& w, bool on) { rack(w)->SetLocalRotation(Quaternion::Euler(0, on ? 90.0f : 0.0f, 0)); }},
        {"grandparent moves", "zone",
         [&](World& w, bool on) {
             w.Find("yard")->GetTransform()->SetLocalPosition({on ? 4.0f : 0.0f, 0, 0});
         }},
        {"parent scales", "zone",
         [&](World& w, bool on) {
             rack(w)->SetLocalScale({on ? 6.0f : 1.0f, 1, 1});
         }},
        {"moved to another parent", "zone",
         [&](World& w, bool on) {
             // With false the zone keeps its local pose and so jumps to the cart at x 5.
             w.Find("zone")->GetTransform()->SetParent(on ? w.Find("cart")->GetTransform() : rack(w), false);
         }},
        {"capsule turns its axis", "post", [&](World& w, bool on) { post(w)->direction = on ? 2 : 1; }},
        {"capsule radius grows", "post", [&](World& w, bool on) { post(w)->radius = on ? 3.0f : 0.5f; }},
        {"ball radius grows", "post",
         [&](World& w, bool on) { w.Find("ball")->GetComponent<SphereCollider>()->radius = on ? 2.7f : 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        std::vector<std::string> t;
        GameObject* yard = w.CreateGameObject("yard");
        GameObject* rackObject = w.CreateGameObject("rack", yard->GetTransform());
        GameObject* zone = w.CreateGameObject("zone", rackObject->GetTransform());
        zone->AddComponent<BoxCollider>()->size = {2, 2, 12};
        zone->AddComponent<Recorder>(&t);
        w.CreateGameObject("cart")->GetTransform()->SetPosition({5, 0, 0});
        GameObject* postObject = w.CreateGameObject("post");
        postObject->GetTransform()->SetPosition({5, 0, -3});
        auto* capsule = postObject->AddComponent<CapsuleCollider>();
        // Upright, the post stays 3 from the ball while their radii add up to 1. Turned along z,
        // its cap centre comes to -3 + 2.5 = -0.5 and touches. A post radius of 3 or a ball radius
        // of 2.7 closes the same gap: the sums 3.5 and 3.2 both exceed 3.
        capsule->height = 6;
        capsule->radius = 0.5f;
        postObject->AddComponent<Recorder>(&t);
        GameObject* ball = w.CreateGameObject("ball");
        ball->GetTransform()->SetPosition({5, 0, 0});
        auto* sphere = ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<Recorder>(&t);
        w.StepFrames(2, 0.02f);
        ASSERT_EQ(t, Lines{});

        const std::string zoneName = c.zone;
        // What a query with the ball's shape as it is now finds, the ball itself left out.
        auto touching = [&] {
            Lines out;
            for (Collider* col : PhysicsWorld::For(w).OverlapShape(sphere->WorldShape()))
                if (col != sphere) out.push_back(col->GetGameObject()->Name());
            return out;
        };
        c.change(w, true);
        // No step has run since the change, so the query has to refresh the shapes itself.
        EXPECT_EQ(touching(), Lines{zoneName});
        w.Step(0.02f);
        // The query must not use up the change: the step after it still has to raise the events.
        EXPECT_EQ(t, (Lines{zoneName + ".Enter:ball", "ball.Enter:" + zoneName}));
        t.clear();
        c.change(w, false);
        EXPECT_EQ(touching(), Lines{});
        w.Step(0.02f);
        EXPECT_EQ(t, (Lines{zoneName + ".Exit:ball", "ball.Exit:" + zoneName}));
    }
}

TEST_F(PhysicsTriggerTest, AttachedBodyFollowsReparentingAndNewBodies) {
    Zone("zone", {0, 0, 0});
    GameObject* player = world.CreateGameObject("player");
    player->GetTransform()->SetPosition({10, 0, 0});
    player->AddComponent<Rigidbody>();
    player->AddComponent<Recorder>(&trace);
    GameObject* crate = Mover("crate", {0, 0, 0}, /*body=*/false);
    EXPECT_EQ(Step(), Lines{});

    // Picked up while standing in the zone: the crate now belongs to the player's body.
    crate->GetTransform()->SetParent(player->GetTransform());
    // The crate stays in place on reparenting, although the player stands at x 10. The body's
    // owner hears Enter after the two colliders' own objects.
    EXPECT_EQ(Step(), (Lines{"zone.Enter:crate", "crate.Enter:zone", "player.Enter:zone"}));
    crate->GetTransform()->SetParent(nullptr);
    // The player hears no Exit, having lost the crate before the step.
    EXPECT_EQ(Step(), (Lines{"zone.Exit:crate", "crate.Exit:zone"}));
    // A body added later counts from the next step; destroying it ends the pair.
    Rigidbody* own = crate->AddComponent<Rigidbody>();
    EXPECT_EQ(Step(), (Lines{"zone.Enter:crate", "crate.Enter:zone"}));
    world.Destroy(own);
    // Exit fires here because only the body went; the collider itself is still in the pass, unlike
    // one that was disabled.
    EXPECT_EQ(Step(), (Lines{"zone.Exit:crate", "crate.Exit:zone"}));
}

TEST_F(PhysicsTriggerTest, DestroyingFromACallbackIsSafe) {
    // The first zone destroys the mover at once; the second zone must hear nothing of it.
    GameObject* first = Zone("first", {0, 0, 0});
    Zone("second", {0, 0, 0});
    Mover("ball", {0, 0, 0});
    // Zones are served in creation order, so this hook runs before the second zone's turn.
    first->GetComponent<Recorder>()->onEnter = [&](Collider* other) { world.DestroyImmediate(other->GetGameObject()); };
    EXPECT_EQ(Step(), Lines{"first.Enter:ball"});
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(world.Find("ball"), nullptr);
}

TEST_F(PhysicsTriggerTest, DeferredDestroyDropsThePairWithoutExit) {
    GameObject* zone = Zone("zone", {0, 0, 0});
    Zone("later", {0, 0, 0});
    Mover("ball", {0, 0, 0});
    // Destroy() waits for the end of the frame, but the zone drops out of the pass at once.
    zone->GetComponent<Recorder>()->onEnter = [&](Collider*) { world.Destroy(zone); };
    // The ball hears nothing of the zone, since delivery for that pair stops once its first
    // callback has destroyed one side.
    EXPECT_EQ(Step(), (Lines{"zone.Enter:ball", "later.Enter:ball", "ball.Enter:later"}));
    EXPECT_EQ(Step(), (Lines{"later.Stay:ball", "ball.Stay:later"}));
}

TEST_F(PhysicsTriggerTest, OrderIsExitsThenEntersThenStaysInCreationOrder) {
    Zone("left", {-2, 0, 0});
    Zone("right", {2, 0, 0});
    Zone("wide", {0, 0, 0}, {8, 2, 2});
    GameObject* ball = Mover("ball", {-2, 0, 0});
    // Enters left and wide; only the move that follows is checked. From -2 to 2 the ball leaves
    // left, reaches right, and stays inside wide, which spans -4 to 4.
    Step();
    ball->GetTransform()->SetPosition({2, 0, 0});
    EXPECT_EQ(Step(), (Lines{"left.Exit:ball", "ball.Exit:left", "right.Enter:ball", "ball.Enter:right",
                             "wide.Stay:ball", "ball.Stay:wide"}));
}

TEST_F(PhysicsTriggerTest, OverlapBoxFiltersByLayerMask) {
    ASSERT_TRUE(Layers::Define(10, "Worker"));
    GameObject* a = Zone("a", {0, 0, 0});
    GameObject* b = Zone("b", {1, 0, 0});
    b->SetLayer(10);
    Zone("far", {10, 0, 0});
    GameObject* off = Zone("off", {0, 0, 0});
    off->SetActive(false);

    auto names = [](const std::vector<Collider*>& cs) {
        Lines out;
        for (Collider* c : cs) out.push_back(c->GetGameObject()->Name());
        return out;
    };
    // Without a mask both layers are searched; the inactive object is left out, and results come
    // in creation order.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1, 1, 1})), (Lines{"a", "b"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity(), Layers::GetMask("Worker"))),
              Lines{"b"});
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity(), Layers::GetMask("Default"))),
              Lines{"a"});
    // Queries read transforms as they are, before any fixed step.
    a->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_EQ(names(Physics::OverlapSphere({10, 0, 0}, 0.5f)), (Lines{"a", "far"}));
}

TEST_F(PhysicsTriggerTest, GridFindsPairsAcrossCellsAndLargeZonesOnce) {
    PhysicsWorld& pw = PhysicsWorld::For(world);
    // Set before anything is added, so the colliders are placed with this size from the start. The
    // sea is then 200 cells wide and the quay, from -1 to 2, lies in several.
    pw.SetCellSize(1.0f);
    // A zone many cells wide stays out of the grid; one spanning cell borders is found once.
    Zone("sea", {0, 0, 0}, {200, 2, 200});
    Zone("quay", {0.5f, 0, 0.5f}, {3, 2, 3});
    Mover("ball", {40, 0, 40});
    Mover("boat", {0.5f, 0, 0.5f});
    EXPECT_EQ(Step(), (Lines{"sea.Enter:ball", "ball.Enter:sea", "sea.Enter:boat", "boat.Enter:sea", "quay.Enter:boat",
                             "boat.Enter:quay"}));
    // Pairs are counted, not event lines, and the overlap of sea and quay does not count because
    // neither has a body.
    EXPECT_EQ(pw.OverlapCount(), 3u);
}

TEST_F(PhysicsTriggerTest, PassLivesAsLongAsItsWorld) {
    // The inner world's storage outlives the world, so its address can still be asked about
    // once the world is gone.
    std::optional<World> w;
    w.emplace();
    const World* inner = &*w;
    GameObject* g = w->CreateGameObject("zone");
    g->AddComponent<CapsuleCollider>();
    // Adding the collider brought the pass into being. Find only looks and gives null when there
    // is none, whereas For returns a reference and is used on worlds that have no pass yet.
    ASSERT_NE(PhysicsWorld::Find(inner), nullptr);
    EXPECT_EQ(PhysicsWorld::Find(inner)->ColliderCount(), 1u);
    w.reset();
    // A pass left registered under the old address could be handed to a new world built in the
    // same place.
    EXPECT_EQ(PhysicsWorld::Find(inner), nullptr);
    EXPECT_EQ(PhysicsWorld::Find(&world), nullptr);  // nothing here made one
}

TEST(PhysicsLayersTest, TableNamesMasksAndRefusals) {
    Layers::Reset();
    LogCapture log;
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_TRUE(Layers::Define(8, "Player"));
    EXPECT_TRUE(Layers::Define(12, "Buying Point"));
    EXPECT_EQ(Layers::LayerToName(12), "Buying Point");
    EXPECT_EQ(Layers::GetMask("Player", "Buying Point"), (1u << 8) | (1u << 12));
    // An unknown name is reported and skipped; the known ones still form the mask.
    EXPECT_EQ(Layers::GetMask(std::vector<std::string>{"Player", "Nope"}), 1u << 8);
    EXPECT_TRUE(log.ContainsSubstring("No layer named 'Nope'"));

    // Masks are 32 bits wide, so 31 is the highest layer that can have a bit.
    EXPECT_FALSE(Layers::Define(32, "Far"));
    EXPECT_FALSE(Layers::Define(9, "Player"));  // the name is taken
    EXPECT_FALSE(Layers::Define(0, "Ground"));
    EXPECT_EQ(Layers::NameToLayer("Far"), -1);
    EXPECT_EQ(Layers::LayerToName(-1), "");
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Player"), -1);
}

}  // namespace
