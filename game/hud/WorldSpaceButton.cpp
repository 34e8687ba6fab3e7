/*
 * Lets a ray press a canvas button through its box collider. While enabled the component is listed
 * with WorldSpaceRaycaster, which calls Raycast to find a hit, then Press, and Release when the
 * pointer goes up.
 */
#include "game/hud/WorldSpaceButton.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/hud/WorldSpaceRaycaster.h"

namespace Brightwell::HarborFalcon {

namespace {

// Slab test of a ray against an oriented box: the entry distance, or false when it misses or
// starts inside (a touch from inside a button presses nothing).
bool RayBoxEntry(const engine::Ray& ray, const engine::ColliderShape& box, float& entry) {
    // The span of the ray inside the box starts unbounded and each axis can only narrow it; once
    // it is empty the ray misses.
    float tMin = -INFINITY, tMax = INFINITY;
    const engine::Vector3 toOrigin = ray.origin - box.center;
    const float halves[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        const float o = engine::Vector3::Dot(toOrigin, box.axis[i]);
        const float d = engine::Vector3::Dot(ray.direction, box.axis[i]);
        // The ray runs parallel to this pair of faces, and dividing by d would blow up. It either
        // lies outside them and misses, or they set no limit.
        if (std::fabs(d) < 1e-8f) {
            if (o < -halves[i] || o > halves[i]) return false;
            continue;
        }
        float t0 = (-halves[i] - o) / d, t1 = (halves[i] - o) / d;
        // A ray against the axis meets the far face first in this formula: with o = 10, d = -1 and
        // half 1, t0 is 11 and t1 is 9, swapped to enter at 9 and leave at 11.
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    // Negative when the origin is inside the box or the box lies behind it.
    if (tMin < 0) return false;
    entry = tMin;
    return true;
}

}  // namespace

// A missing part is only logged: without the collider Raycast is false, and without the button
// Press and Release do nothing.
void WorldSpaceButton::Awake() {
    button = GetComponent<engine::Button>();
    boxCollider = GetComponent<engine::BoxCollider>();
    const engine::GameObject* g = GetGameObject();
    if (!button || !boxCollider)
        engine::Log::ErrorF("WorldSpaceButton on '{}' needs a Button and a BoxCollider on the same object",
                            g ? g->Name() : std::string());
}

void WorldSpaceButton::OnEnable() { WorldSpaceRaycaster::AddWorldSpaceButton(this); }

void WorldSpaceButton::OnDisable() { WorldSpaceRaycaster::RemoveWorldSpaceButton(this); }

bool WorldSpaceButton::Raycast(const engine::Ray& ray) const {
    const engine::BoxCollider* box = boxCollider.Get();
    if (!box || !box->IsActiveAndEnabled()) return false;
    const engine::ColliderShape shape = box->WorldShape();
    if (shape.kind != engine::ShapeKind::Box) return false;
    float entry = 0;
    // entry counts in lengths of ray.direction, so the limit is in world units for a unit
    // direction.
    return RayBoxEntry(ray, shape, entry) && entry <= kMaxRayDistance;
}

void WorldSpaceButton::Press(const engine::PointerEventData& eventData) {
    engine::Button* b = button.Get();
    if (!b) return;
    // The handler gets a copy, so whatever it writes there does not reach the caller's event.
    engine::PointerEventData data = eventData;
    b->OnPointerDown(data);
}

void WorldSpaceButton::Release(const engine::PointerEventData& eventData) {
    engine::Button* b = button.Get();
    if (!b) return;
    engine::PointerEventData data = eventData;
    b->OnPointerUp(data);
    b->OnPointerClick(data);
}

}  // namespace Brightwell::HarborFalcon
