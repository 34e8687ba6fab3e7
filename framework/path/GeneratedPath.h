#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Brightwell {

// A piecewise cubic Bezier path: anchor, control, control, anchor, control, control, anchor...
// Segment s uses points 3s .. 3s + 3; a closed path's last segment wraps back to the first anchor.
class GeneratedPath {
public:
    std::vector<engine::Vector3> points;
    bool isClosed = false;
    bool autoSetControlPoints = false;
    bool autoUpdateCachedValues = false;

    // Caches of the last sampling and mesh, for the authoring tool.
    std::int32_t cachedEvenlySpacedPointsSpacing = 0;
    std::vector<engine::Vector3> cachedEvenlySpacedPoints;
    std::vector<engine::Vector3> meshVertices;
    std::vector<std::int32_t> meshTriangles;
    std::vector<engine::Vector2> meshUVs;

    bool IsClosed() const { return isClosed; }
    bool AutoSetControlPoints() const { return autoSetControlPoints; }
    bool AutoUpdateCachedValues() const { return autoUpdateCachedValues; }
    int NumPoints() const { return static_cast<int>(points.size()); }
    int NumSegments() const;
    engine::Vector3& operator[](int i) { return points[static_cast<std::size_t>(i)]; }
    engine::Vector3 operator[](int i) const { return points[static_cast<std::size_t>(i)]; }

    // One open segment of four points around the centre, in the x-y plane.
    void Initialize(engine::Vector3 centre);
    // Segment s's four points (a closed path's last one wrapping to the first anchor).
    void GetPointsInSegment(int segment, engine::Vector3 out[4]) const;
    // Points `spacing` apart along the curve, from the first anchor; `resolution` sets how
    // finely each segment is walked. Just the first anchor for a spacing that is not above 0;
    // nothing for a path without points.
    std::vector<engine::Vector3> CalculateEvenlySpacedPoints(float spacing, float resolution = 1.0f) const;

    template <class V>
    void Fields(V& v) {
        v("points", points);
        v("isClosed", isClosed);
        v("autoSetControlPoints", autoSetControlPoints);
        v("autoUpdateCachedValues", autoUpdateCachedValues);
    }
};

}  // namespace Brightwell
