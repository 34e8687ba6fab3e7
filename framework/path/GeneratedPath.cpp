/*
 * Answers segment queries on a chain of Bezier points and samples the curve by distance. Sampling
 * evaluates each segment in small steps of t, adds up the straight distances between samples and
 * emits a point when the sum reaches the spacing, carrying the rest over into the next segment.
 */
#include "framework/path/GeneratedPath.h"

#include <cmath>

#include "framework/core/Bezier.h"

namespace Brightwell {

using engine::Vector3;

int GeneratedPath::NumSegments() const {
    const int n = NumPoints();
    if (n < 4) return 0;
    // Open, 7 points give (7 - 1) / 3 = 2 segments; closed, 6 points also give 2, the last using
    // points 3, 4, 5 and 0.
    return isClosed ? n / 3 : (n - 1) / 3;
}

void GeneratedPath::Initialize(Vector3 centre) {
    points = {centre + Vector3{-1, 0, 0}, centre + Vector3{-0.5f, 0.5f, 0}, centre + Vector3{0.5f, -0.5f, 0},
              centre + Vector3{1, 0, 0}};
}

void GeneratedPath::GetPointsInSegment(int segment, Vector3 out[4]) const {
    const int n = NumPoints();
    for (int k = 0; k < 4; ++k) out[k] = points[static_cast<std::size_t>((segment * 3 + k) % n)];
}

std::vector<Vector3> GeneratedPath::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    std::vector<Vector3> result;
    if (points.empty()) return result;
    result.push_back(points[0]);
    // Without a positive spacing no step ever leaves the first anchor.
    if (!(spacing > 0.0f)) return result;
    Vector3 previous = points[0];
    float walked = 0.0f;
    for (int s = 0; s < NumSegments(); ++s) {
        Vector3 p[4];
        GetPointsInSegment(s, p);
        const float controlNet =
            Vector3::Distance(p[0], p[1]) + Vector3::Distance(p[1], p[2]) + Vector3::Distance(p[2], p[3]);
        const float estimated = Vector3::Distance(p[0], p[3]) + controlNet * 0.5f;
        // The length estimate just sets the step count: 2 units at resolution 1 give 20 steps.
        const int divisions = std::max(1, static_cast<int>(std::ceil(estimated * resolution * 10.0f)));
        for (int i = 1; i <= divisions; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(divisions);
            const Vector3 point = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
            walked += Vector3::Distance(previous, point);
            // A long step can emit several points: 2.3 walked at spacing 1 emits them 1.3 and 0.3
            // before the sample, leaving 0.3 walked.
            while (walked >= spacing) {
                const float overshoot = walked - spacing;
                const Vector3 emitted = point + (previous - point).Normalized() * overshoot;
                result.push_back(emitted);
                walked = overshoot;
                previous = emitted;
            }
            previous = point;
        }
    }
    return result;
}

}  // namespace Brightwell
