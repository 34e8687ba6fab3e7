/*
 * Keeps an enabled collider registered with its World's PhysicsWorld and caches its world shape
 * and bounds, together with the pose and settings they were computed from.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() { Unregister(); }

Rigidbody* Collider::AttachedRigidbody() const {
    GameObject* g = GetGameObject();
    return g ? g->GetComponentInParent<Rigidbody>() : nullptr;
}

ColliderShape Collider::WorldShape() const {
    const Transform* t = GetTransform();
    // Without a transform the shape is built at the default pose.
    if (!t) return ShapeAt(ShapePose{});
    return ShapeAt(ShapePose{t->Position(), t->Rotation(), t->LossyScale()});
}

void Collider::KeepShape(const ShapePose& pose, const ShapeSettings& settings) const {
    shape_ = ShapeAt(pose);
    shape_.GetAabb(shapeMin_, shapeMax_);
    // Infinities or NaNs in the pose or settings can reach the bounds, so the result is recorded
    // with the shape.
    auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    shapeFinite_ = finite(shapeMin_) && finite(shapeMax_);
    shapePose_ = pose;
    shapeSettings_ = settings;
    shapeKept_ = true;
}

void Collider::OnEnable() {
    World* w = GetWorld();
    if (!w) return;
    PhysicsWorld::For(*w).Add(this);
}

void Collider::OnDisable() { Unregister(); }

void Collider::Unregister() {
    // Both OnDisable and the destructor come here; clearing registeredIn_ makes the second call do
    // nothing.
    if (!registeredIn_) return;
    if (PhysicsWorld* pw = PhysicsWorld::Find(registeredIn_)) pw->Remove(this);
    registeredIn_ = nullptr;
    physicsIndex_ = -1;
}

}  // namespace engine
