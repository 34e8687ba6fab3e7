/*
 * Builds world-space boxes, spheres and capsules and decides whether two of them touch. The
 * factories fill in a shape with non-negative sizes, and ShapesOverlap orders a pair by kind, then
 * hands it to one squared-distance or separating-axis test. Distances stay squared, so they are
 * compared with a squared radius or a squared sum of radii and need no root. Nothing is kept
 * between calls; the shape's kind decides which of its fields count.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// The segment expressed in the box's own frame (origin at its centre, unit axes).
void ToBoxFrame(const ColliderShape& box, Vector3 p, float out[3]) {
    Vector3 d = p - box.center;
    // The axes are unit and perpendicular, so three dot products undo the box's rotation.
    for (int i = 0; i < 3; ++i) out[i] = Vector3::Dot(d, box.axis[i]);
}

// Slab test: does the segment pass through the box at all?
bool SegmentHitsBox(Vector3 a, Vector3 b, const ColliderShape& box) {
    float pa[3], pb[3];
    ToBoxFrame(box, a, pa);
    ToBoxFrame(box, b, pb);
    // t0..t1 is the stretch of the segment inside every slab so far. With h = 1 and a coordinate
    // running from -3 to 1, d is 4 and the stretch becomes 0.5..1.
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        float h = Component(box.halfExtents, i);
        float d = pb[i] - pa[i];
        // Parallel to this pair of faces, where dividing by d would blow up: the segment is
        // between them along its whole length or misses the box. A zero-length segment takes this
        // branch on all three axes.
        if (std::fabs(d) < 1e-9f) {
            if (pa[i] < -h || pa[i] > h) return false;
            continue;
        }
        float u0 = (-h - pa[i]) / d, u1 = (h - pa[i]) / d;
        // A negative d meets the far face first, so the two crossings come out reversed.
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1) return false;
    }
    return true;
}

// Squared distance from a segment to a box, stopping early once it is within `stopAt`. The
// distance along the segment is convex, so a golden-section search finds its minimum.
float SegmentBoxDistance(Vector3 a, Vector3 b, const ColliderShape& box, float stopAt) {
    // The search below only closes in on a minimum, so a segment crossing the box could come out
    // just above zero and fail a stopAt of 0.
    if (SegmentHitsBox(a, b, box)) return 0.0f;
    auto f = [&](float t) {
        Vector3 p = a + (b - a) * t;
        return (shape_math::ClosestPointOnBox(p, box) - p).SqrMagnitude();
    };
    // The search samples interior points only, so a minimum at either end has to be measured here.
    float best = std::min(f(0.0f), f(1.0f));
    if (best <= stopAt) return best;
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0, hi = 1;
    // The ratio lets one inner point be reused after each cut, for one new sample per step. The
    // points start at 0.382 and 0.618; if the left one is lower, hi becomes 0.618, 0.382 turns
    // into m2 and the new m1 is 0.236.
    float m1 = hi - (hi - lo) * kInvPhi, m2 = lo + (hi - lo) * kInvPhi;
    float f1 = f(m1), f2 = f(m2);
    // Each step keeps 0.618 of the interval, so the width limit is met after about 29 steps; 40 is
    // a cap.
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        best = std::min(best, std::min(f1, f2));
        if (best <= stopAt) return best;
        // By convexity the minimum can't lie beyond m2 when f1 is lower. On a tie it lies between
        // the two points, so dropping the left part loses nothing.
        if (f1 < f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - (hi - lo) * kInvPhi;
            f1 = f(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + (hi - lo) * kInvPhi;
            f2 = f(m2);
        }
    }
    // The last samples have not been folded into best when the loop ends on the width.
    return std::min(best, std::min(f1, f2));
}

}  // namespace

ColliderShape ColliderShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    // A negative extent would turn the slab and clamp ranges inside out.
    s.halfExtents = Abs(halfExtents);
    // Poses built from unit rotations are unit already; only data from elsewhere needs the root.
    Quaternion q = rotation;
    if (std::fabs(Quaternion::Dot(q, q) - 1.0f) > 1e-4f) q = q.Normalized();
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // The axes are the columns of the rotation matrix, and the formula holds only for a unit
    // quaternion. A quarter turn about z has z = w = 0.7071, which gives axis[0] = (0, 1, 0).
    s.axis[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    s.axis[1] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    s.axis[2] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

ColliderShape ColliderShape::Capsule(Vector3 a, Vector3 b, float radius) {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

void ColliderShape::GetAabb(Vector3& min, Vector3& max) const {
    switch (kind) {
        case ShapeKind::Box: {
            // The reach along a world axis is the sum of what each half edge contributes, signs
            // dropped. Half extents (2, 1, 1) turned 45 degrees about z reach 2 * 0.707 + 1 *
            // 0.707 = 2.12 along x.
            Vector3 e = Abs(axis[0]) * halfExtents.x + Abs(axis[1]) * halfExtents.y + Abs(axis[2]) * halfExtents.z;
            min = center - e;
            max = center + e;
            return;
        }
        case ShapeKind::Sphere: {
            Vector3 r{radius, radius, radius};
            min = center - r;
            max = center + r;
            return;
        }
        case ShapeKind::Capsule: {
            Vector3 r{radius, radius, radius};
            min = Min(a, b) - r;
            max = Max(a, b) + r;
            return;
        }
    }
}

Bounds ColliderShape::AabbBounds() const {
    Vector3 lo, hi;
    GetAabb(lo, hi);
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

namespace shape_math {

float SqDistPointSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // A segment of almost no length is measured from a, avoiding a division by zero. For a = (0,
    // 0, 0), b = (4, 0, 0) and p = (5, 1, 0), t is 1.25, clamped to 1, and the result is 2.
    float t = len2 > 1e-12f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
    return (a + ab * t - p).SqrMagnitude();
}

float SqDistSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    // Closest points of two segments, handling the degenerate (point) cases.
    const float eps = 1e-12f;
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    float s, t;
    if (a <= eps && e <= eps) return r.SqrMagnitude();
    if (a <= eps) {
        s = 0;
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            t = 0;
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments make denom vanish; s = 0 then serves as a starting point and t is
            // worked out from it.
            s = denom > eps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, s must be found again for that end, or it would still
            // suit a point off the second segment.
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

Vector3 ClosestPointOnBox(Vector3 p, const ColliderShape& box) {
    Vector3 d = p - box.center;
    Vector3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        float h = Component(box.halfExtents, i);
        // Perpendicular axes can be clamped one by one. With no component clamped the sum rebuilds
        // p itself.
        q += box.axis[i] * Mathf::Clamp(Vector3::Dot(d, box.axis[i]), -h, h);
    }
    return q;
}

// No squared distance is as low as -1, so the search never settles early for a value that is
// merely close enough.
float SqDistSegmentBox(Vector3 a, Vector3 b, const ColliderShape& box) { return SegmentBoxDistance(a, b, box, -1.0f); }

bool BoxesOverlap(const ColliderShape& s, const ColliderShape& t) {
    // Fifteen candidate axes: three of each box and the nine edge cross products. The epsilon
    // keeps near-parallel edges from producing a null cross axis that "separates" everything.
    const float eps = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds t's axes in s's frame, and T below holds the centre offset there, so the
            // tests work in that one frame.
            R[i][j] = Vector3::Dot(s.axis[i], t.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + eps;
        }
    Vector3 d = t.center - s.center;
    const float T[3] = {Vector3::Dot(d, s.axis[0]), Vector3::Dot(d, s.axis[1]), Vector3::Dot(d, s.axis[2])};
    const float ea[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
    const float eb[3] = {t.halfExtents.x, t.halfExtents.y, t.halfExtents.z};
    float ra, rb;
    for (int i = 0; i < 3; ++i) {
        ra = ea[i];
        rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        // Strictly greater, here and in the other two loops, so boxes that just touch are not
        // separated.
        if (std::fabs(T[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        rb = eb[j];
        if (std::fabs(T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // A box has no reach along a cross axis from its own edge i or j, which leaves two terms
        // for each box. The axis is not normalised: both sides of the comparison carry the same
        // scale.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Axis s.axis[i] x t.axis[j].
            ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(T[i2] * R[i1][j] - T[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace shape_math

bool ShapesOverlap(const ColliderShape& s, const ColliderShape& t) {
    using namespace shape_math;
    // Order the pair so that only the lower-triangle cases need code.
    if (static_cast<int>(s.kind) > static_cast<int>(t.kind)) return ShapesOverlap(t, s);
    const float rr = s.radius + t.radius;
    switch (s.kind) {
        case ShapeKind::Box:
            switch (t.kind) {
                case ShapeKind::Box: return BoxesOverlap(s, t);
                case ShapeKind::Sphere:
                    return (ClosestPointOnBox(t.center, s) - t.center).SqrMagnitude() <= t.radius * t.radius;
                case ShapeKind::Capsule:
                    // Passing the squared radius as stopAt ends the search once contact is proven.
                    // The value returned may then exceed the true minimum, which is enough for
                    // this comparison.
                    return SegmentBoxDistance(t.a, t.b, s, t.radius * t.radius) <= t.radius * t.radius;
            }
            break;
        case ShapeKind::Sphere:
            if (t.kind == ShapeKind::Sphere) return (s.center - t.center).SqrMagnitude() <= rr * rr;
            // The ordering above leaves only a capsule for t here.
            return SqDistPointSegment(s.center, t.a, t.b) <= rr * rr;
        case ShapeKind::Capsule: return SqDistSegmentSegment(s.a, s.b, t.a, t.b) <= rr * rr;
    }
    return false;
}

}  // namespace engine
