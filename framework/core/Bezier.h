#pragma once

#include <span>

#include "engine/core/Math.h"

namespace Brightwell {

// Points on quadratic and cubic Bezier curves (item flights, bill paths).
class Bezier {
public:
    // t is clamped to 0..1.
    static engine::Vector3 EvaluateQuadratic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    static engine::Vector3 EvaluateCubic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                         float t);
    // The mean of the chord and the control-polygon length: cheap, and close enough to size
    // a flight's duration by.
    static float AproximateLength(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);
    // The first four points; fewer than four is an error (logged, 0).
    static float AproximateLength(std::span<const engine::Vector3> points);
};

}  // namespace Brightwell

// Utility classes are reachable from global-namespace code without the qualification.
using Brightwell::Bezier;
