#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/StorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A ship's hold with its pick-up zone and the two areas where workers wait for the ship and
// turn near it. The ship calls Init each time it is set up at its dock; the points below are
// read from what Init cached.
class ShipPileComplex : public engine::Component {
public:
    void Init(engine::Vector3 dockPosition);

    // Points on the ground (height 0) within the area's world bounds around its cached centre.
    engine::Vector3 GetRandomWaitingPoint() const;
    engine::Vector3 GetRandomTurningPoint() const;
    engine::Vector3 GetRandomExtractorPoint() const;
    // Within the turning area's footprint (x and z, bounds included).
    bool IsInsideTurningZone(engine::Vector3 point) const;

    // The hold holds nothing (or there is no hold).
    bool IsEmpty() const;
    StorageBehavior* Storage() const { return storage.Get(); }
    ResourcePileExtractorBehavior* Extractor() const { return extractor.Get(); }
    // The waiting or the turning area is missing.
    bool IsNull() const { return !waitingZone || !turningZone; }
    engine::Vector3 StoragePosition() const { return storagePosition; }
    engine::Vector3 WaitingZonePosition() const { return waitingZonePosition; }
    engine::Vector3 TurningZonePosition() const { return turningZonePosition; }
    engine::Vector3 ExtractorPosition() const { return extractorPosition; }

    template <class V>
    void Fields(V& v) {
        v("storage", storage);
        v("extractor", extractor);
        v("waitingZone", waitingZone);
        v("turningZone", turningZone);
    }

    engine::Ref<StorageBehavior> storage;
    engine::Ref<ResourcePileExtractorBehavior> extractor;
    engine::Ref<engine::BoxCollider> waitingZone;
    engine::Ref<engine::BoxCollider> turningZone;

private:
    static engine::Vector3 RandomPointAround(engine::Vector3 center, const engine::Collider* area);

    engine::Vector3 waitingZonePosition;
    engine::Vector3 turningZonePosition;
    engine::Vector3 extractorPosition;
    engine::Vector3 storagePosition;
};

}  // namespace Brightwell::HarborFalcon
