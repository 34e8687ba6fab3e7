#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: centre and full size in the transform's local space.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    ColliderShape ShapeAt(const ShapePose& pose) const override;
    ShapeSettings Settings() const override;

    template <class V>
    void Fields(V& v) {
        ColliderFields(v);
        v("center", center);
        v("size", size);
    }
};

}  // namespace engine
