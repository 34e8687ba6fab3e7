/*
 * Evaluates curves by repeated linear interpolation: a quadratic point blends one point on each
 * control leg, and a cubic point blends two quadratics that share the middle controls. Lengths
 * come from the control points alone, without sampling the curve.
 */
#include "framework/core/Bezier.h"

#include "engine/core/Log.h"

namespace Brightwell {

using engine::Vector3;

Vector3 Bezier::EvaluateQuadratic(Vector3 a, Vector3 b, Vector3 c, float t) {
    t = engine::Mathf::Clamp01(t);
    const Vector3 p = Vector3::LerpUnclamped(a, b, t);
    const Vector3 q = Vector3::LerpUnclamped(b, c, t);
    return Vector3::LerpUnclamped(p, q, t);
}

Vector3 Bezier::EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    t = engine::Mathf::Clamp01(t);
    return Vector3::LerpUnclamped(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

float Bezier::AproximateLength(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float chord = (p3 - p0).Magnitude();
    const float polygon = (p1 - p0).Magnitude() + (p2 - p1).Magnitude() + (p3 - p2).Magnitude();
    // The curve is never shorter than the chord nor longer than the polygon. For (0,0), (0,1),
    // (1,1), (1,0) that gives (1 + 3) * 0.5 = 2.
    return (chord + polygon) * 0.5f;
}

float Bezier::AproximateLength(std::span<const Vector3> points) {
    if (points.size() < 4) {
        engine::Log::ErrorF("[Bezier]: a cubic curve needs 4 points, got {}.", points.size());
        return 0;
    }
    return AproximateLength(points[0], points[1], points[2], points[3]);
}

}  // namespace Brightwell
