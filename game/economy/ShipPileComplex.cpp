/*
 * Init caches the centres of the areas and of the hold, and the random points and the footprint
 * test work around those centres. The sizes are not cached: they come from the colliders at each
 * call.
 */
#include "game/economy/ShipPileComplex.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void ShipPileComplex::Init(Vector3 dockPosition) {
    // A missing area leaves its cached position as it was.
    if (const engine::BoxCollider* area = waitingZone.Get()) waitingZonePosition = area->GetTransform()->Position();
    if (const engine::BoxCollider* area = turningZone.Get()) turningZonePosition = area->GetTransform()->Position();
    if (const ResourcePileExtractorBehavior* zone = extractor.Get()) {
        // The trigger's centre is an offset in the zone's own space.
        const engine::Transform* t = zone->GetTransform();
        const engine::BoxCollider* box = zone->Trigger();
        extractorPosition = box ? t->TransformPoint(box->center) : t->Position();
    }
    const StorageBehavior* hold = storage.Get();
    // The hold's local offset is added as it stands, without rotation or scale: a dock at (10, 0,
    // 5) and an offset of (0, 1, -2) give (10, 1, 3).
    storagePosition = dockPosition + (hold ? hold->GetTransform()->LocalPosition() : Vector3::Zero());
}

Vector3 ShipPileComplex::RandomPointAround(Vector3 center, const engine::Collider* area) {
    // Without an area the size is zero and the point is the centre itself, put at height 0.
    const Vector3 size = area ? area->WorldBounds().Size() : Vector3::Zero();
    const float rx = engine::Random::Range(-size.x / 2, size.x / 2);
    const float rz = engine::Random::Range(-size.z / 2, size.z / 2);
    return {center.x + rx, 0, center.z + rz};
}

Vector3 ShipPileComplex::GetRandomWaitingPoint() const {
    return RandomPointAround(waitingZonePosition, waitingZone.Get());
}

Vector3 ShipPileComplex::GetRandomTurningPoint() const {
    return RandomPointAround(turningZonePosition, turningZone.Get());
}

Vector3 ShipPileComplex::GetRandomExtractorPoint() const {
    const ResourcePileExtractorBehavior* zone = extractor.Get();
    return RandomPointAround(extractorPosition, zone ? zone->Trigger() : nullptr);
}

bool ShipPileComplex::IsInsideTurningZone(Vector3 point) const {
    const engine::BoxCollider* area = turningZone.Get();
    if (!area) return false;
    // Half the size reaches to each side of the cached centre: a centre x of 10 and a width of 6
    // accept 7 to 13. The height of the point plays no part.
    const Vector3 half = area->WorldBounds().Size() * 0.5f;
    const Vector3 c = turningZonePosition;
    return point.x >= c.x - half.x && point.x <= c.x + half.x && point.z >= c.z - half.z && point.z <= c.z + half.z;
}

bool ShipPileComplex::IsEmpty() const {
    StorageBehavior* hold = storage.Get();
    return !hold || hold->IsEmpty();
}

}  // namespace Brightwell::HarborFalcon
