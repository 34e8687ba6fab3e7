#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class NavAvoidance : uint8_t { None, Low, Medium, High };

// A character that walks the navigation mesh in the World's crowd. Enabling it puts it on the
// mesh (at the nearest point to its object, or as soon as a first build lands); disabling takes
// it off and forgets its path. The crowd moves every agent once per frame just before Update and
// writes the object's position (and, with updateRotation, its heading).
//
// The tuning fields may be changed at any time; they reach the crowd at its next step.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float radius = 0.5f;          // for avoidance; the mesh keeps the build radius from walls
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;  // slow down before the destination instead of stopping hard
    int areaMask = NavAreas::AllAreas;
    bool updateRotation = true;
    bool isStopped = false;  // brakes to a halt keeping the path; clearing it walks on
    NavAvoidance avoidance = NavAvoidance::Medium;

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("acceleration", acceleration);
        v("angularSpeed", angularSpeed);
        v("radius", radius);
        v("height", height);
        v("stoppingDistance", stoppingDistance);
        v("autoBraking", autoBraking);
        v("areaMask", areaMask);
        v("updateRotation", updateRotation);
        v("avoidance", avoidance);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Walks to the point of the mesh nearest to target. The path is found at the crowd's next
    // step: until then PathPending() holds. False, with a log, when the agent is disabled or off
    // the mesh, or nothing of the mesh is near the target.
    bool SetDestination(Vector3 target);
    // The point of the mesh it walks to (the last accepted destination).
    Vector3 Destination() const { return destination_; }
    void ResetPath();
    // Puts the agent at the mesh point nearest to position, dropping its path.
    bool Warp(Vector3 position);
    // Moves now by offset along the mesh surface, sliding along walls (a steered character).
    void Move(Vector3 offset);

    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    bool PathPending() const { return pathPending_; }
    bool HasPath() const { return hasPath_; }
    NavMeshPathStatus PathStatus() const { return pathStatus_; }
    // Along the path to its end. While the path is pending: the straight distance to the
    // destination. 0 without a path.
    float RemainingDistance() const;
    Vector3 Velocity() const;
    Vector3 DesiredVelocity() const;
    // The corners of the current path, from the agent's position.
    bool GetPath(NavMeshPath& path) const;

private:
    friend class NavCrowd;
    World* registeredIn_ = nullptr;
    int crowdIndex_ = -1;
    Vector3 destination_;
    uint32_t destinationRef_ = 0;
    bool hasDestination_ = false;
    bool needsPath_ = false;
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool arrived_ = false;
    bool finalApproach_ = false;  // without auto-braking: the last stretch at full speed
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::Invalid;
    Vector3 pathEnd_;  // where the current path ends (the destination, or short of it)
    Vector3 lastWritten_;
    int filterSlot_ = 0;
    int appliedMask_ = 0;
    // Remaining distance is asked for many times a frame by game code; worked out once.
    mutable int64_t remainingFrame_ = -1;
    mutable float remaining_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::NavAvoidance, {engine::NavAvoidance::None, "None"}, {engine::NavAvoidance::Low, "Low"},
                  {engine::NavAvoidance::Medium, "Medium"}, {engine::NavAvoidance::High, "High"})
