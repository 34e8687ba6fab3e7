#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class World;

// Base of the trigger volumes. Shapes are given in the local space of the object's transform
// (scaled by its lossy scale, turned by its rotation). While enabled on an active object the
// collider takes part in its World's trigger pass; a pair of colliders raises
// OnTriggerEnter/Stay/Exit only when at least one of them has an attached Rigidbody and at least
// one is a trigger. There is no collision response: two solid colliders raise nothing.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = true;

    // The Rigidbody on this object or the nearest parent that has one, or null.
    Rigidbody* AttachedRigidbody() const;
    // The shape in world space, from the transform as it is now.
    ColliderShape WorldShape() const;
    // World axis-aligned bounds, from the transform as it is now.
    Bounds WorldBounds() const { return WorldShape().AabbBounds(); }

    // Registration with the World's trigger pass; subclasses keep these.
    void OnEnable() final;
    void OnDisable() final;

    // The shape for a given world pose of the transform.
    virtual ColliderShape ShapeAt(const ShapePose& pose) const = 0;

    // The collider's own numbers its shape is built from (centre, size, radius, ...), so a
    // change to them is noticed bit for bit; unused entries stay zero.
    struct ShapeSettings {
        float values[8] = {};
    };
    virtual ShapeSettings Settings() const = 0;

protected:
    template <class V>
    void ColliderFields(V& v) {
        v("isTrigger", isTrigger);
    }

private:
    friend class PhysicsWorld;
    void Unregister();

    World* registeredIn_ = nullptr;
    int physicsIndex_ = -1;      // slot in the PhysicsWorld while registered
    uint32_t registration_ = 0;  // changes on every registration, so stale events are dropped
    // The attached body as last resolved, and what it was resolved against (the parent chain
    // and the count of rigidbody changes), so the lookup runs only when something changed.
    Ref<Rigidbody> body_;
    uint64_t bodyChainKey_ = 0;
    uint64_t bodyEpoch_ = 0;
    // The world pose the trigger pass last worked out and the local poses of the transforms it
    // came from, leaf first: while every one of them is unchanged the pose is taken as it is.
    struct PoseLink {
        const Transform* transform = nullptr;
        uint32_t changes = 0;  // its LocalChanges() when the local pose below was read
        ShapePose local;       // its local position, rotation and scale
    };
    mutable std::vector<PoseLink> poseChain_;
    mutable ShapePose pose_;
    mutable uint64_t poseChainKey_ = 0;
    // ShapeAt(pose) and its bounds as last worked out, with the pose and settings they came
    // from: a collider that stands still and keeps its settings keeps its shape.
    const ColliderShape& KeptShape(const ShapePose& pose) const {
        const ShapeSettings settings = Settings();
        if (!shapeKept_ || !SameBits(pose, shapePose_) || !SameBits(settings, shapeSettings_))
            KeepShape(pose, settings);
        return shape_;
    }
    void KeepShape(const ShapePose& pose, const ShapeSettings& settings) const;
    mutable ColliderShape shape_;
    mutable Vector3 shapeMin_, shapeMax_;
    mutable ShapePose shapePose_;
    mutable ShapeSettings shapeSettings_;
    mutable bool shapeKept_ = false;
    mutable bool shapeFinite_ = false;  // bounds free of infinities and NaNs
};

}  // namespace engine
