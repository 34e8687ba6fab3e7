#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/navigation/INavMeshAgent.h"

namespace Brightwell::HarborFalcon {

// The gate every agent passes before it may move: agents that arrive before the level's mesh
// is built wait here and are released together when the level opens the gate; agents that
// arrive later are released at once.
class NavMeshInitialiser {
public:
    // Each level load: a new, closed gate with no agents.
    static void Initialise();
    static void InvokeOrSubscribe(INavMeshAgent* agent);
    // Opens the gate and releases the waiting agents in arrival order.
    static void ActivateAgents();
    static bool IsNavMeshCalculated() { return isNavMeshCalculated; }
    // Agents not yet released (0 once the gate is open).
    static size_t WaitingCount();
    // Agents that arrived before the gate opened; kept after the release until the next load.
    static size_t ListedCount() { return navMeshAgents.size(); }

private:
    struct Entry {
        INavMeshAgent* agent;
        // Agents are scene components: one destroyed while it waits is skipped, not called.
        engine::Ref<engine::Object> owner;
        bool ownedByScene;
    };
    static std::vector<Entry> navMeshAgents;
    static bool isNavMeshCalculated;
};

}  // namespace Brightwell::HarborFalcon
