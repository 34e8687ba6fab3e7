/*
 * Builds the world-space box for a pose: the centre offset is scaled before it is rotated, and the
 * scaled size is halved into half extents.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::ShapeAt(const ShapePose& pose) const {
    Vector3 c = pose.position + pose.rotation * Vector3::Scale(pose.scale, center);
    return ColliderShape::Box(c, pose.rotation, Vector3::Scale(pose.scale, size) * 0.5f);
}

BoxCollider::ShapeSettings BoxCollider::Settings() const {
    return {{center.x, center.y, center.z, size.x, size.y, size.z}};
}

}  // namespace engine
