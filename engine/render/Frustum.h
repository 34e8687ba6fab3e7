#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

// A plane as normal . p + distance = 0; the normal points to the side that counts as inside.
struct Plane {
    Vector3 normal;
    float distance = 0;
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

// The six planes of a camera's view volume (left, right, bottom, top, near, far), from a
// view-projection matrix in GL clip conventions.
class Frustum {
public:
    static Frustum FromMatrix(const Matrix4x4& viewProjection);

    // Conservative: a box near a corner outside two planes may count as inside, never the reverse.
    bool Intersects(const Bounds& worldBounds) const;
    bool Contains(Vector3 point) const;
    const std::array<Plane, 6>& Planes() const { return planes_; }

private:
    std::array<Plane, 6> planes_{};
};

// The world-aligned box around a box transformed by `m` (affine).
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);

}  // namespace engine
