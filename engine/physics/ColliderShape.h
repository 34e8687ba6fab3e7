#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// World pose of a collider's transform: position, rotation and lossy scale.
struct ShapePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

// A collider resolved to world space for one overlap test: an oriented box, a sphere, or a
// capsule (a segment with a radius). Only the fields of its kind are meaningful.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;                                                           // box and sphere
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // box, unit
    Vector3 halfExtents;                                                      // box, along its axes
    float radius = 0;                                                         // sphere and capsule
    Vector3 a, b;                                                             // capsule segment

    static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static ColliderShape Sphere(Vector3 center, float radius);
    static ColliderShape Capsule(Vector3 a, Vector3 b, float radius);

    // The world axis-aligned box around the shape.
    void GetAabb(Vector3& min, Vector3& max) const;
    Bounds AabbBounds() const;
};

// Touching counts as overlapping, as it does for the triggers the game was tuned with.
bool ShapesOverlap(const ColliderShape& s, const ColliderShape& t);

namespace shape_math {
// Squared distance from p to the segment ab.
float SqDistPointSegment(Vector3 p, Vector3 a, Vector3 b);
// Squared distance between segments p1q1 and p2q2.
float SqDistSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
// Closest point of an oriented box to p (p itself when inside).
Vector3 ClosestPointOnBox(Vector3 p, const ColliderShape& box);
// Squared distance between the segment ab and an oriented box.
float SqDistSegmentBox(Vector3 a, Vector3 b, const ColliderShape& box);
// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const ColliderShape& s, const ColliderShape& t);
}  // namespace shape_math

}  // namespace engine
