/*
 * Turns the capsule's local centre, radius, height and axis into a world-space segment with a
 * radius, sized by the absolute scale of the pose.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::Awake() {
    if (direction < 0 || direction > 2) {
        GameObject* g = GetGameObject();
        Log::WarningF("[Physics]: Capsule on '{}' has direction {}; using Y.", g ? g->Name() : std::string(),
                      direction);
        direction = 1;
    }
}

ColliderShape CapsuleCollider::ShapeAt(const ShapePose& pose) const {
    // A bad direction set after Awake still reads as Y rather than indexing out of range.
    const int d = direction >= 0 && direction <= 2 ? direction : 1;
    const float s[3] = {std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
    const float along = s[d];
    // The larger of the two scales across the axis widens the radius; for Y (d = 1) the indices
    // are 2 and 0.
    const float across = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
    const float r = std::fabs(radius) * across;
    // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5,
    // while height 0.8 clamps to 0.
    const float half = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    const Vector3 localAxis = d == 0 ? Vector3::Right() : (d == 1 ? Vector3::Up() : Vector3::Forward());
    const Vector3 axis = pose.rotation * localAxis;
    const Vector3 c = pose.position + pose.rotation * Vector3::Scale(pose.scale, center);
    return ColliderShape::Capsule(c - axis * half, c + axis * half, r);
}

CapsuleCollider::ShapeSettings CapsuleCollider::Settings() const {
    // The cast keeps the integer's exact bits, which is what the bit-for-bit comparison needs.
    return {{center.x, center.y, center.z, radius, height, std::bit_cast<float>(direction)}};
}

}  // namespace engine
