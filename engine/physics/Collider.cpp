#include "engine/physics/Collider.h"

#include <cstring>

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
    if (!t) return ShapeAt(ShapePose{});
    return ShapeAt(ShapePose{t->Position(), t->Rotation(), t->LossyScale()});
}

const ColliderShape& Collider::KeptShape(const ShapePose& pose, Vector3& min, Vector3& max) const {
    const ShapeSettings settings = Settings();
    if (!shapeKept_ || std::memcmp(&pose, &shapePose_, sizeof pose) != 0 ||
        std::memcmp(&settings, &shapeSettings_, sizeof settings) != 0) {
        shape_ = ShapeAt(pose);
        shape_.GetAabb(shapeMin_, shapeMax_);
        shapePose_ = pose;
        shapeSettings_ = settings;
        shapeKept_ = true;
    }
    min = shapeMin_;
    max = shapeMax_;
    return shape_;
}

void Collider::OnEnable() {
    World* w = GetWorld();
    if (!w) return;
    PhysicsWorld::For(*w).Add(this);
}

void Collider::OnDisable() { Unregister(); }

void Collider::Unregister() {
    if (!registeredIn_) return;
    if (PhysicsWorld* pw = PhysicsWorld::Find(registeredIn_)) pw->Remove(this);
    registeredIn_ = nullptr;
    physicsIndex_ = -1;
}

}  // namespace engine
