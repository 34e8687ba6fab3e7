#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/progression/IDistanceToggle.h"

namespace Brightwell::HarborFalcon {

// The one registry of indicators shown only near the player. Every fifth frame it measures
// each showing indicator's horizontal distance to the player and tells it when it has to
// appear or disappear, so the indicators themselves do no per-frame distance work. The level
// load starts and stops it, so it sits with the port.
class DistanceToggle {
public:
    // Level start: remembers the player, empties the registry and starts scanning (at once, then
    // every fifth frame) on the tween runner. Without a transform the player's position is read
    // from PlayerBehavior.
    static void Initialise(engine::Transform* playerTransform);
    // Level teardown: stops scanning.
    static void Unload();

    static void AddObject(IDistanceToggle* distanceToggle);
    // Removing an object that is not registered changes nothing.
    static void RemoveObject(IDistanceToggle* distanceToggle);
    // Whether the player is within the object's showing distance now (height ignored), whether
    // or not it is showing or visible.
    static bool IsInRange(const IDistanceToggle* distanceToggle);

    static void Enable() { isActive = true; }
    static void Disable() { isActive = false; }
    static bool IsActive() { return isActive; }

    // One pass over the registry, as the routine does it.
    static void Scan();

    static int Count() { return distanceTogglesCount; }
    static const std::vector<IDistanceToggle*>& Objects() { return distanceToggles; }
    // Routes DistanceToggleRegistration (what the indicators call) here.
    static void InstallRegistration();
    // Back to the first-use state (tests): empty, inactive, no routine.
    static void ResetState();

    // A pass runs on every this-many-th frame (four frames are skipped in between).
    static constexpr int kScanPeriodFrames = 5;

private:
    static engine::Routine ScanRoutine();
    static engine::Vector3 PlayerPosition();

    static inline std::vector<IDistanceToggle*> distanceToggles;
    static inline int distanceTogglesCount = 0;
    static inline bool isActive = false;
    static inline engine::Ref<engine::Transform> playerTransform;
    static inline engine::RoutineHandle scanRoutine;
    static inline int scanIndex = -1;  // the object being visited, while a scan runs

    // Scratch values of the scan: no allocation per object.
    static inline engine::Vector3 difference;
    static inline float distance = 0;
    static inline bool isVisible = false;
};

}  // namespace Brightwell::HarborFalcon
