#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere in the transform's local space; the largest axis of the scale scales the radius.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderShape ShapeAt(const ShapePose& pose) const override;
    ShapeSettings Settings() const override;

    template <class V>
    void Fields(V& v) {
        ColliderFields(v);
        v("center", center);
        v("radius", radius);
    }
};

}  // namespace engine
