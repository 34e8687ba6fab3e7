/*
 * Stores a line's points with bounds-checked access and hands them out in world space, converting
 * from the object's space when asked.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3::Zero();
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> out;
    out.reserve(positions_.size() + 1);
    const Transform* t = GetTransform();
    for (const Vector3& p : positions_) out.push_back(useWorldSpace_ || !t ? p : t->TransformPoint(p));
    // Three points come out as four, ending where they began; two points stay open, since closing
    // them would only retrace the same segment.
    if (loop_ && out.size() > 2) out.push_back(out.front());
    return out;
}

}  // namespace engine
