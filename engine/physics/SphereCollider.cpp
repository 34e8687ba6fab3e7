/*
 * Places a sphere collider in world space from a given pose.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::ShapeAt(const ShapePose& pose) const {
    Vector3 c = pose.position + pose.rotation * Vector3::Scale(pose.scale, center);
    // Absolute values keep mirrored scales positive: scale (1, -3, 2) with radius 0.5 gives 1.5.
    float s = std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    return ColliderShape::Sphere(c, std::fabs(radius) * s);
}

SphereCollider::ShapeSettings SphereCollider::Settings() const { return {{center.x, center.y, center.z, radius}}; }

}  // namespace engine
