/*
 * Extracts the six planes of a view volume from a matrix and tests points and boxes against them,
 * and refits boxes under a transform. Boxes are handled as a centre plus half sizes, so no corners
 * are visited.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& vp) {
    auto row = [&vp](int r) { return Vector4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // In clip space a visible point has -w <= x <= w, and likewise for y and z. The left side
    // reads w + x >= 0, which is row 3 plus row 0 as a plane; the right side subtracts. Dividing
    // by the normal's length turns results into world distances.
    auto plane = [](Vector4 a, Vector4 b, float sign) {
        Plane p{{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z}, a.w + sign * b.w};
        const float length = p.normal.Magnitude();
        if (length > 1e-12f) {
            p.normal = p.normal / length;
            p.distance /= length;
        }
        return p;
    };
    Frustum f;
    f.planes_ = {plane(r3, r0, 1),  plane(r3, r0, -1), plane(r3, r1, 1),
                 plane(r3, r1, -1), plane(r3, r2, 1),  plane(r3, r2, -1)};
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& p : planes_) {
        // The box's reach towards the plane's inside along its normal.
        const float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                            std::fabs(p.normal.z) * b.extents.z;
        // A centre 3 behind the plane with a reach of 2 gives -1, wholly outside; a reach of 4
        // gives 1, so the box is kept.
        if (p.GetDistanceToPoint(b.center) + reach < 0) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& p : planes_)
        if (p.GetDistanceToPoint(point) < 0) return false;
    return true;
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    const Vector3 centre = m.MultiplyPoint3x4(local.center);
    Vector3 extents;
    // Absolute values add up the farthest corner on each axis: a box of half size 1 turned 45
    // degrees about z grows to about 1.414 in x and y.
    for (int axis = 0; axis < 3; ++axis) {
        float* out = axis == 0 ? &extents.x : axis == 1 ? &extents.y : &extents.z;
        *out = std::fabs(m.m[0][axis]) * local.extents.x + std::fabs(m.m[1][axis]) * local.extents.y +
               std::fabs(m.m[2][axis]) * local.extents.z;
    }
    Bounds out;
    out.center = centre;
    out.extents = extents;
    return out;
}

}  // namespace engine
