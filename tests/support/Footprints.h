/*
 * Turns a station's meshes into flat, oriented rectangles and answers point queries against them.
 * SolidParts builds the list once, and Inside and DistanceTo then walk it without looking at the
 * station again. The rectangles are copies of the pose at that call, so a station that moves or
 * grows needs a new list.
 */
#pragma once

// What stands solid of a station, seen from above: the ground rectangle of each shown mesh that
// reaches between a person's knees and head. Tests check that nobody stands inside one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace test_support {

struct Footprint {
    engine::Vector3 centre, right, forward;
    float halfWidth = 0, halfDepth = 0;

    // Both axes lie flat, so the height of p never counts. The comparison is strict: a point
    // exactly on an edge is outside.
    bool Holds(engine::Vector3 p) const {
        const engine::Vector3 d = p - centre;
        return std::fabs(engine::Vector3::Dot(d, right)) < halfWidth &&
               std::fabs(engine::Vector3::Dot(d, forward)) < halfDepth;
    }
    float GroundDistance(engine::Vector3 p) const {
        const engine::Vector3 d = p - centre;
        // Within the half width the sideways part is clamped to zero, so a point inside gets 0.
        // With halves 1 and 0.5, a point 4 right and 4.5 forward leaves 3 and 4, hence 5.
        const float x = std::max(0.0f, std::fabs(engine::Vector3::Dot(d, right)) - halfWidth);
        const float z = std::max(0.0f, std::fabs(engine::Vector3::Dot(d, forward)) - halfDepth);
        return std::sqrt(x * x + z * z);
    }
};

inline std::vector<Footprint> SolidParts(const engine::GameObject& station) {
    constexpr float kKnee = 0.3f, kHead = 1.8f;
    std::vector<Footprint> parts;
    for (const engine::MeshFilter* mesh : station.GetComponentsInChildren<engine::MeshFilter>()) {
        const engine::Transform* t = mesh->GetTransform();
        const engine::Bounds b = mesh->LocalBounds();
        const engine::Vector3 scale = t->LossyScale();
        const engine::Vector3 middle = t->TransformPoint(b.center);
        // The absolute value keeps a mirrored part, with negative scale, from getting a negative
        // size.
        const float halfHeight = b.Size().y * std::fabs(scale.y) / 2;
        // A slab whose top is at 0.2 or a beam starting at 2.0 is skipped; one merely touching
        // either limit is kept.
        if (middle.y + halfHeight < kKnee || middle.y - halfHeight > kHead) continue;
        Footprint f;
        f.centre = {middle.x, 0, middle.z};
        f.right = engine::Vector3{t->Right().x, 0, t->Right().z}.Normalized();
        f.forward = engine::Vector3{t->Forward().x, 0, t->Forward().z}.Normalized();
        f.halfWidth = b.Size().x * std::fabs(scale.x) / 2;
        f.halfDepth = b.Size().z * std::fabs(scale.z) / 2;
        parts.push_back(f);
    }
    return parts;
}

// Gives the first match in list order, or null. The pointer aims into `parts`, so keep that vector
// alive and unchanged while using it.
inline const Footprint* Inside(const std::vector<Footprint>& parts, engine::Vector3 p) {
    for (const Footprint& f : parts)
        if (f.Holds(p)) return &f;
    return nullptr;
}

inline float DistanceTo(const std::vector<Footprint>& parts, engine::Vector3 p) {
    // Also the answer for an empty list, so a check for enough distance passes when no part was
    // found.
    float nearest = 1e9f;
    for (const Footprint& f : parts) nearest = std::min(nearest, f.GroundDistance(p));
    return nearest;
}

}  // namespace test_support
