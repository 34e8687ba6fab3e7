#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class World;

// The trigger pass of one World. Created on first use (the first collider enabled in that
// World, or For()), it runs after every fixed step: it resolves each registered collider to world
// space, finds candidate pairs through a uniform grid, tests their shapes and raises
// OnTriggerExit, then OnTriggerEnter, then OnTriggerStay, each in the creation order of the
// pair's colliders. It lives exactly as long as its World.
class PhysicsWorld {
public:
    static constexpr float kDefaultCellSize = 4.0f;

    // The World's trigger pass, created (and hooked into its fixed steps) if it has none.
    static PhysicsWorld& For(World& world);
    // The World's trigger pass, or null if nothing created one.
    static PhysicsWorld* Find(const World* world);

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& GetWorld() const { return *world_; }

    // Edge of a broad-phase grid cell in world units. Non-positive values are refused.
    float CellSize() const { return cellSize_; }
    void SetCellSize(float units);

    // One trigger pass; the World's AfterFixedStep hook calls it.
    void Step();

    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                      uint32_t layerMask = Layers::kAllLayers) const;
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = Layers::kAllLayers) const;
    std::vector<Collider*> OverlapShape(const ColliderShape& shape, uint32_t layerMask = Layers::kAllLayers) const;

    // Registered (enabled, active) colliders.
    size_t ColliderCount() const;
    // Pairs inside each other as of the last pass.
    size_t OverlapCount() const { return touching_.size(); }

    struct StepStats {
        size_t colliders = 0;
        size_t candidates = 0;  // pairs that reached the shape test
        size_t overlaps = 0;
        size_t events = 0;  // enter + stay + exit pairs raised
    };
    const StepStats& LastStats() const { return stats_; }

private:
    friend class Collider;
    explicit PhysicsWorld(World& world);
    void Add(Collider* c);
    void Remove(Collider* c);

    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
        uint32_t genA, genB;
    };
    // What one pass knows of a collider.
    struct Proxy {
        Vector3 min, max;
        Rigidbody* body;
        uint32_t meets;  // layers this collider's layer meets
        uint32_t layerBit;
        bool live;  // false while the object waits to be destroyed
        bool trigger;
        bool large;  // too big for the grid; tested against everything instead
    };
    struct CellRange {
        int lo[3], hi[3];
    };

    void Compact();
    void Prepare(size_t i);
    bool PairQualifies(uint32_t i, uint32_t j) const;
    void BroadPhase();
    void Dispatch(std::vector<Event>& events);
    void DeliverSide(EventKind kind, const Ref<Collider>& self, uint32_t selfGen, const Ref<Collider>& other,
                     uint32_t otherGen);
    // `checked`: both sides were found still registered just before, with nothing run since.
    void Deliver(EventKind kind, GameObject* target, const Ref<Collider>& self, uint32_t selfGen,
                 const Ref<Collider>& other, uint32_t otherGen, bool checked);
    static bool StillRegistered(const Ref<Collider>& c, uint32_t gen);
    // The collider's world pose (false when it or a parent waits to be destroyed).
    static bool WorldPose(const Collider* c, ShapePose& pose, uint64_t& chainKey);
    // Out of line: most passes find the kept pose, and this part would weigh on that path.
    [[gnu::noinline]] static void WorkOutPose(const Collider* c, ShapePose& pose, uint64_t& chainKey);

    World* world_;
    float cellSize_ = kDefaultCellSize;
    uint32_t nextRegistration_ = 1;
    bool dirty_ = false;
    bool dispatching_ = false;

    // Registered colliders, sorted by creation order after Compact(); removals leave nulls.
    // These raw pointers are dropped the moment a collider is disabled or destroyed.
    std::vector<Collider*> colliders_;
    // Pairs inside each other after the last pass, in creation order of (first, second).
    std::vector<std::pair<Collider*, Collider*>> touching_;

    // Scratch of one pass, kept to avoid reallocating every step.
    std::vector<Proxy> proxies_;
    std::vector<const ColliderShape*> shapes_;  // each collider's kept shape
    std::vector<uint32_t> gridItems_, normal_, large_, bodies_;
    std::vector<std::pair<float, float>> spansX_;  // min.x and max.x of each of normal_
    std::vector<CellRange> ranges_;
    std::vector<uint32_t> cellStart_;
    std::vector<uint64_t> candidates_, overlaps_, previous_;
    std::vector<std::pair<uint64_t, EventKind>> changes_;
    std::vector<Event> events_;
    StepStats stats_;
};

}  // namespace engine
