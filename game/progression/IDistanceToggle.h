#pragma once

#include "engine/core/Math.h"
#include "framework/core/Collaborator.h"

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

// The registry that scans the indicators (the port's DistanceToggle), which answers it so that
// the indicators need not depend on the port.
class IDistanceToggleRegistry {
public:
    static constexpr const char* kCollaboratorName = "IDistanceToggleRegistry";
    virtual ~IDistanceToggleRegistry() = default;
    virtual void AddObject(IDistanceToggle* toggle) = 0;
    virtual void RemoveObject(IDistanceToggle* toggle) = 0;
};

// Where indicators register while enabled; without a registry, registering does nothing.
struct DistanceToggleRegistration {
    static void Add(IDistanceToggle* toggle) {
        if (IDistanceToggleRegistry* registry = Collaborator<IDistanceToggleRegistry>::Get())
            registry->AddObject(toggle);
    }
    static void Remove(IDistanceToggle* toggle) {
        if (IDistanceToggleRegistry* registry = Collaborator<IDistanceToggleRegistry>::Get())
            registry->RemoveObject(toggle);
    }
    // Player minus the indicator's point, flattened: heights never count.
    static engine::Vector3 HorizontalDifference(const IDistanceToggle& toggle, engine::Vector3 playerPosition) {
        const engine::Vector3 p = toggle.DistancePointPosition();
        return {playerPosition.x - p.x, 0.0f, playerPosition.z - p.z};
    }
    // The scan's rule, shared by the registry and its callers: on the radius counts as inside.
    static bool IsWithin(const IDistanceToggle& toggle, engine::Vector3 playerPosition) {
        return HorizontalDifference(toggle, playerPosition).Magnitude() <= toggle.ShowingDistance();
    }
};

}  // namespace Brightwell::HarborFalcon
