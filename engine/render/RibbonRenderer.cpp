/*
 * Computes the world-space box that encloses a ribbon's points and its width.
 */
#include "engine/render/RibbonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Bounds RibbonRenderer::WorldBounds() const {
    const std::vector<Vector3> points = WorldPositions();
    if (points.empty()) return Bounds(GetTransform() ? GetTransform()->Position() : Vector3::Zero(), Vector3::Zero());
    Bounds b(points.front(), Vector3::Zero());
    for (const Vector3& p : points) b.Encapsulate(p);
    // Half the wider end, with the sign ignored: widths of 0.2 and 0 give a pad of 0.1.
    const float pad = std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * 0.5f;
    b.extents += Vector3(pad, pad, pad);
    return b;
}

}  // namespace engine
