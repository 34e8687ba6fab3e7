/*
 * Holds the process-wide table of which layers meet and passes overlap queries on to the current
 * World's PhysicsWorld. Bit b of row a means the two layers meet, and every bit starts set.
 * PhysicsWorld reads the rows through CollisionMaskOf in each pass and checks a pair from one side
 * only, so both rows must agree.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

std::array<uint32_t, Layers::kCount>& Matrix() {
    static std::array<uint32_t, Layers::kCount> m = [] {
        std::array<uint32_t, Layers::kCount> all;
        all.fill(Layers::kAllLayers);
        return all;
    }();
    return m;
}

bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::ErrorF("[Physics]: IgnoreLayerCollision({}, {}): layers are 0..31.", a, b);
        return;
    }
    auto& m = Matrix();
    if (ignore) {
        // For layers 2 and 5, row 2 loses bit 5 and row 5 loses bit 2. With a equal to b the same
        // bit is cleared twice, harmlessly.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (Matrix()[a] & (1u << b)) == 0;
}

void Physics::ResetLayerCollisionMatrix() { Matrix().fill(Layers::kAllLayers); }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("Physics", &Physics::ResetLayerCollisionMatrix, engine::ProcessState::Platform);
}  // namespace

// The fallback row matches the layer bit PhysicsWorld gives a collider whose layer is out of
// range.
uint32_t Physics::CollisionMaskOf(int layer) { return Matrix()[InRange(layer) ? layer : Layers::kDefault]; }

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                           uint32_t layerMask) {
    World* w = World::Current();
    // Find does not create a PhysicsWorld, so querying a World without one just gives an empty
    // list.
    PhysicsWorld* pw = w ? PhysicsWorld::Find(w) : nullptr;
    if (!pw) return {};
    return pw->OverlapBox(center, halfExtents, rotation, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask) {
    World* w = World::Current();
    PhysicsWorld* pw = w ? PhysicsWorld::Find(w) : nullptr;
    if (!pw) return {};
    return pw->OverlapSphere(center, radius, layerMask);
}

}  // namespace engine
