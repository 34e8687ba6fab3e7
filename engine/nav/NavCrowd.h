#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace engine {

class NavWorld;
class NavMeshAgent;

// The World's enabled NavMeshAgents in one Detour crowd. Paths are searched here in full on the
// main thread, at the step after a destination is set, rather than by the crowd's own sliced
// planner, so a path's length is known from the next frame on whatever its size.
class NavCrowd {
public:
    explicit NavCrowd(NavWorld& nav);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    size_t AgentCount() const { return agents_.size(); }

    // One frame of movement: new paths, tuning changes, stops, the crowd update, and the
    // positions written back to the objects.
    void Step(float dt);
    // Tiles were swapped in (or the whole mesh was replaced): agents whose polygons went away
    // are put back on the mesh, and paths through changed tiles are searched again.
    void OnMeshChanged(bool replaced);

    // Agent operations (NavMeshAgent forwards here).
    bool SetDestination(NavMeshAgent& agent, Vector3 target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vector3 position);
    void Move(NavMeshAgent& agent, Vector3 offset);
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vector3 Velocity(const NavMeshAgent& agent) const;
    Vector3 DesiredVelocity(const NavMeshAgent& agent) const;
    bool GetPath(const NavMeshAgent& agent, NavMeshPath& path) const;

private:
    bool Place(NavMeshAgent& agent, Vector3 position, bool log);
    void RemoveFromCrowd(NavMeshAgent& agent);
    void Recreate(int capacity);
    void SyncParams(NavMeshAgent& agent);
    int FilterSlot(int mask);
    void RefreshFilters();
    void ComputePath(NavMeshAgent& agent);
    void ActivateTarget(NavMeshAgent& agent);
    void AfterUpdate(NavMeshAgent& agent, float dt);
    float PathDistance(const NavMeshAgent& agent) const;
    void WriteBack(NavMeshAgent& agent, Vector3 position);

    NavWorld& nav_;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    std::vector<NavMeshAgent*> agents_;
    std::array<int, 16> slotMasks_{};
    int slotCount_ = 0;
    uint32_t costVersion_ = 0;
    bool warnedSlots_ = false;
};

}  // namespace engine
