#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

// An indicator that pops up while the player is near: the HUD's distance scan calls
// PlayerEnteredZone when IsShowing and not IsVisible and the player is within ShowingDistance
// (height ignored) of DistancePointPosition, and PlayerLeavedZone when it is visible and the
// player is farther.
class IDistanceToggle {
public:
    virtual ~IDistanceToggle() = default;
    virtual bool IsShowing() const = 0;
    virtual bool IsVisible() const = 0;
    virtual float ShowingDistance() const = 0;
    virtual engine::Vector3 DistancePointPosition() const = 0;
    virtual void PlayerEnteredZone() = 0;
    virtual void PlayerLeavedZone() = 0;
};

// Where indicators register while enabled. The HUD's distance registry installs its add and
// remove here; until it does, registering does nothing.
struct DistanceToggleRegistration {
    static inline std::function<void(IDistanceToggle*)> addObject;
    static inline std::function<void(IDistanceToggle*)> removeObject;

    static void Add(IDistanceToggle* toggle) {
        if (addObject) addObject(toggle);
    }
    static void Remove(IDistanceToggle* toggle) {
        if (removeObject) removeObject(toggle);
    }
    // The scan's rule, for the registry and for tests.
    static bool IsWithin(const IDistanceToggle& toggle, engine::Vector3 playerPosition) {
        const engine::Vector3 p = toggle.DistancePointPosition();
        const float dx = p.x - playerPosition.x;
        const float dz = p.z - playerPosition.z;
        const float d = toggle.ShowingDistance();
        return dx * dx + dz * dz <= d * d;
    }
};

}  // namespace Brightwell::HarborFalcon
