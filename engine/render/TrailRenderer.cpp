/*
 * Records a moving object's path as timed points, dropping old ones in each LateUpdate and handing
 * out the rest newest first.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A trail that cannot keep up (a teleported object every frame) stays bounded.
constexpr size_t kMaxPoints = 512;
}  // namespace

void TrailRenderer::LateUpdate() {
    const double now = engine::Time::TimeAsDouble();
    const double life = std::max(static_cast<double>(time_), 0.0);
    // Points are stored oldest first, so the expired ones form a prefix. This runs before the
    // emitting check, so a trail that has stopped emitting still fades out.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time > life) ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));

    const Transform* t = GetTransform();
    if (!emitting_ || !t) return;
    const Vector3 here = t->Position();
    const float minDistance = std::max(minVertexDistance_, 0.0f);
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minDistance) {
        points_.push_back({here, now});
        if (points_.size() > kMaxPoints) points_.erase(points_.begin());
    }
}

std::vector<Vector3> TrailRenderer::WorldPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size() + 1);
    if (const Transform* t = GetTransform(); t && emitting_) out.push_back(t->Position());
    // A point recorded this frame equals the live position already in the list, so repeats are
    // skipped to avoid zero-length segments.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (out.empty() || !(it->position == out.back())) out.push_back(it->position);
    return out;
}

}  // namespace engine
