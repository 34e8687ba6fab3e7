#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (direction 0/1/2 = X/Y/Z). Height is end to end, caps
// included, so a height below twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape ShapeAt(const ShapePose& pose) const override;
    ShapeSettings Settings() const override;
    void Awake() override;

    template <class V>
    void Fields(V& v) {
        ColliderFields(v);
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
};

}  // namespace engine
