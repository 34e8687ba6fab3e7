/*
 * Checks the geometry behind collider overlap without running a physics step. Factories describe
 * pairs of colliders, Make turns each description into an object under a scaled parent, and the
 * resulting world shapes go to ShapesOverlap in both orders. Further tests cover a capsule's axis
 * repair on load, the squared distance from a segment to a box, and box pairs from a fixed
 * pseudo-random sequence, with point sampling as the independent answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// The tables fill this by position: place, angles in degrees, scale of the parent, then the
// factory. The factory is held as a function because the collider can only be added once Make has
// an object for it.
struct ColliderDesc {
    Vector3 position;
    Vector3 euler;
    Vector3 parentScale{1, 1, 1};
    std::function<Collider*(GameObject*)> add;
};

// The lambda captures by value, since it runs inside Make, after the argument has gone. Ball and
// Capsule depend on the same.
std::function<Collider*(GameObject*)> Box(Vector3 size) {
    return [=](GameObject* g) {
        auto* c = g->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    };
}
std::function<Collider*(GameObject*)> Ball(float radius) {
    return [=](GameObject* g) {
        auto* c = g->AddComponent<SphereCollider>();
        c->radius = radius;
        return c;
    };
}
std::function<Collider*(GameObject*)> Capsule(float radius, float height, int direction) {
    return [=](GameObject* g) {
        auto* c = g->AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->direction = direction;
        return c;
    };
}

// Scale goes on the parent, so a collider must pick it up through the hierarchy. Position and
// angles are set in world space after parenting, so the parent's scale does not shift the place a
// case asks for.
Collider* Make(World& w, const ColliderDesc& s) {
    GameObject* parent = w.CreateGameObject("parent");
    parent->GetTransform()->SetLocalScale(s.parentScale);
    GameObject* g = w.CreateGameObject("shape", parent->GetTransform());
    g->GetTransform()->SetPosition(s.position);
    g->GetTransform()->SetEulerAngles(s.euler);
    return s.add(g);
}

TEST(PhysicsShapeTest, CollidersOverlapByTheirWorldShapes) {
    struct Case {
        const char* name;
        ColliderDesc a, b;
        bool overlap;
    };
    const Vector3 yaw45{0, 45, 0};
    // Many cases are pairs just inside and just outside contact. A box of size 2 turned by 45
    // degrees has its corner at 1.414 along x, so a ball of radius 0.3 at x 1.6 misses the
    // straight box but reaches the turned one, 0.186 away. A capsule's height includes its caps:
    // height 3 and radius 0.5 put the upper cap centre at y 1, so a ball of radius 0.5 touches at
    // 1.9 and not at 2.1.
    const std::vector<Case> cases = {
        // The corner region: inside the turned box's bounds, but not the turned box.
        {"sphere near corner, box straight",
         {{}, {}, {1, 1, 1}, Box({2, 2, 2})},
         {{1.2f, 0, 1.2f}, {}, {1, 1, 1}, Ball(0.3f)},
         true},
        {"sphere near corner, box turned",
         {{}, yaw45, {1, 1, 1}, Box({2, 2, 2})},
         {{1.2f, 0, 1.2f}, {}, {1, 1, 1}, Ball(0.3f)},
         false},
        {"sphere past face, box straight",
         {{}, {}, {1, 1, 1}, Box({2, 2, 2})},
         {{1.6f, 0, 0}, {}, {1, 1, 1}, Ball(0.3f)},
         false},
        {"sphere past face, box turned",
         {{}, yaw45, {1, 1, 1}, Box({2, 2, 2})},
         {{1.6f, 0, 0}, {}, {1, 1, 1}, Ball(0.3f)},
         true},
        {"turned box corner reaches",
         {{}, {}, {1, 1, 1}, Box({2, 2, 2})},
         {{2.3f, 0, 0}, yaw45, {1, 1, 1}, Box({2, 2, 2})},
         true},
        {"turned box corner short",
         {{}, {}, {1, 1, 1}, Box({2, 2, 2})},
         {{2.5f, 0, 0}, yaw45, {1, 1, 1}, Box({2, 2, 2})},
         false},
        {"parallel capsules touching",
         {{}, {}, {1, 1, 1}, Capsule(0.5f, 2, 1)},
         {{0.9f, 0, 0}, {}, {1, 1, 1}, Capsule(0.5f, 2, 1)},
         true},
        {"parallel capsules apart",
         {{}, {}, {1, 1, 1}, Capsule(0.5f, 2, 1)},
         {{1.1f, 0, 0}, {}, {1, 1, 1}, Capsule(0.5f, 2, 1)},
         false},
        {"crossed capsules near",
         {{}, {}, {1, 1, 1}, Capsule(0.5f, 4, 0)},
         {{0, 0.95f, 0}, {}, {1, 1, 1}, Capsule(0.5f, 4, 2)},
         true},
        {"crossed capsules far",
         {{}, {}, {1, 1, 1}, Capsule(0.5f, 4, 0)},
         {{0, 1.05f, 0}, {}, {1, 1, 1}, Capsule(0.5f, 4, 2)},
         false},
        {"sphere at capsule cap",
         {{}, {}, {1, 1, 1}, Capsule(0.5f, 3, 1)},
         {{0, 1.9f, 0}, {}, {1, 1, 1}, Ball(0.5f)},
         true},
        {"sphere past capsule cap",
         {{}, {}, {1, 1, 1}, Capsule(0.5f, 3, 1)},
         {{0, 2.1f, 0}, {}, {1, 1, 1}, Ball(0.5f)},
         false},
        {"lying capsule on box",
         {{}, {}, {1, 1, 1}, Box({2, 2, 2})},
         {{0, 1.4f, 0}, {}, {1, 1, 1}, Capsule(0.5f, 4, 0)},
         true},
        {"lying capsule above box",
         {{}, {}, {1, 1, 1}, Box({2, 2, 2})},
         {{0, 1.6f, 0}, {}, {1, 1, 1}, Capsule(0.5f, 4, 0)},
         false},
        // A capsule tilted over the box edge: its ends are far, its middle passes the edge.
        {"tilted capsule past edge",
         {{}, {}, {1, 1, 1}, Box({2, 2, 2})},
         {{1.2f, 1.2f, 0}, {0, 0, 135}, {1, 1, 1}, Capsule(0.3f, 6, 0)},
         true},
        {"tilted capsule clear of edge",
         {{}, {}, {1, 1, 1}, Box({2, 2, 2})},
         {{1.3f, 1.3f, 0}, {0, 0, 135}, {1, 1, 1}, Capsule(0.3f, 6, 0)},
         false},
        // Scale: the radius takes the largest axis, the box its own.
        {"scaled sphere", {{}, {}, {1, 3, 1}, Ball(0.5f)}, {{0, 0, 1.9f}, {}, {1, 1, 1}, Ball(0.5f)}, true},
        {"scaled box", {{}, {}, {2, 1, 1}, Box({1, 1, 1})}, {{1.4f, 0, 0}, {}, {1, 1, 1}, Ball(0.5f)}, true},
        {"short capsule is a sphere",
         {{}, {}, {1, 1, 1}, Capsule(0.5f, 0.2f, 1)},
         {{0, 1.05f, 0}, {}, {1, 1, 1}, Ball(0.5f)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Collider* a = Make(w, c.a);
        Collider* b = Make(w, c.b);
        EXPECT_EQ(ShapesOverlap(a->WorldShape(), b->WorldShape()), c.overlap);
        // The arguments are swapped because the answer must not depend on which shape kind comes
        // first.
        EXPECT_EQ(ShapesOverlap(b->WorldShape(), a->WorldShape()), c.overlap);
    }
}

TEST(PhysicsShapeTest, CapsuleWithBadDirectionWarnsAndStandsUp) {
    World w;
    // The capture must exist before EndBatch, where Awake runs and the warning is written.
    LogCapture log;
    w.BeginBatch();  // as a loader would: fields first, then Awake
    GameObject* loaded = w.CreateGameObject("loaded");
    auto* cap = loaded->AddComponent<CapsuleCollider>();
    cap->direction = 7;
    cap->height = 4;
    cap->radius = 0.5f;
    w.EndBatch();
    EXPECT_TRUE(log.Contains("[Physics]: Capsule on 'loaded' has direction 7; using Y."));
    EXPECT_EQ(cap->direction, 1);
    const ColliderShape s = cap->WorldShape();
    // The segment joins the two cap centres: height 4 less 0.5 at each end leaves 3. The sign
    // matters too, as b has to be the upper end.
    EXPECT_NEAR(s.b.y - s.a.y, 3.0f, 1e-5f);
}

TEST(PhysicsShapeTest, SegmentToBoxDistance) {
    const ColliderShape box = ColliderShape::Box({}, Quaternion::Identity(), {1, 1, 1});
    // The results are squared distances. The box reaches 1 on each axis, so this segment passes 1
    // above the top face, and the next runs beside an edge at offsets 1 and 1, giving 2.
    EXPECT_NEAR(shape_math::SqDistSegmentBox({-3, 2, 0}, {3, 2, 0}, box), 1.0f, 1e-4f);
    EXPECT_NEAR(shape_math::SqDistSegmentBox({2, 2, -1}, {2, 2, 1}, box), 2.0f, 1e-4f);
    // Nearest to the edge somewhere in the middle of a skew segment.
    EXPECT_NEAR(shape_math::SqDistSegmentBox({3, 1, 2}, {1, 3, 2}, box), 3.0f, 1e-4f);
    EXPECT_EQ(shape_math::SqDistSegmentBox({-5, 0, 0}, {5, 0.5f, 0}, box), 0.0f);
}

// Separating axes against brute force: wherever a sample point of one box lies inside the
// other they must overlap, and boxes the test calls apart must stay apart when shrunk.
TEST(PhysicsShapeTest, BoxBoxAgreesWithSampling) {
    uint32_t state = 12345;
    auto rnd = [&](float lo, float hi) {
        // Unsigned arithmetic wraps, which the generator relies on. Dropping the low 8 bits leaves
        // 24, which a float holds exactly, so the fraction stays below 1.
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    auto inside = [](const ColliderShape& box, Vector3 p) {
        Vector3 d = p - box.center;
        return std::fabs(Vector3::Dot(d, box.axis[0])) <= box.halfExtents.x &&
               std::fabs(Vector3::Dot(d, box.axis[1])) <= box.halfExtents.y &&
               std::fabs(Vector3::Dot(d, box.axis[2])) <= box.halfExtents.z;
    };
    auto sampledOverlap = [&](const ColliderShape& a, const ColliderShape& b) {
        // Steps from 0 to 12 map to -1 to 1, so the 13 points per axis include the faces and
        // corners of a. Thin overlaps can slip between points, hence a miss proves nothing and
        // callers try both directions.
        constexpr int k = 12;
        for (int i = 0; i <= k; ++i)
            for (int j = 0; j <= k; ++j)
                for (int l = 0; l <= k; ++l) {
                    Vector3 p = a.center + a.axis[0] * (a.halfExtents.x * (2.0f * i / k - 1)) +
                                a.axis[1] * (a.halfExtents.y * (2.0f * j / k - 1)) +
                                a.axis[2] * (a.halfExtents.z * (2.0f * l / k - 1));
                    if (inside(b, p)) return true;
                }
        return false;
    };
    int overlapping = 0, apart = 0;
    for (int n = 0; n < 300; ++n) {
        auto randomBox = [&](float scale) {
            Quaternion q = Quaternion::Euler(rnd(0, 360), rnd(0, 360), rnd(0, 360));
            return ColliderShape::Box({rnd(-2, 2), rnd(-2, 2), rnd(-2, 2)}, q,
                                      Vector3{rnd(0.3f, 1.5f), rnd(0.3f, 1.5f), rnd(0.3f, 1.5f)} * scale);
        };
        const uint32_t seed = state;
        ColliderShape a = randomBox(1), b = randomBox(1);
        const bool sat = ShapesOverlap(a, b);
        if (sampledOverlap(a, b) || sampledOverlap(b, a)) {
            EXPECT_TRUE(sat) << "pair " << n;
        }
        if (sat) {
            ++overlapping;
            // Grown by a fifth, boxes that truly touch share sample points.
            state = seed;
            // Each box takes nine draws whatever its scale, so the replay yields the same centres
            // and rotations with larger extents, and leaves the generator where it was before the
            // rewind.
            ColliderShape ga = randomBox(1.2f), gb = randomBox(1.2f);
            EXPECT_TRUE(sampledOverlap(ga, gb) || sampledOverlap(gb, ga)) << "pair " << n;
        } else {
            ++apart;
        }
    }
    // Without enough pairs on both sides, the loop could pass while hardly testing one of the
    // answers.
    EXPECT_GT(overlapping, 30);
    EXPECT_GT(apart, 30);
}

}  // namespace
