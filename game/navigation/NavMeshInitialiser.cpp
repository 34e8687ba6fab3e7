#include "game/navigation/NavMeshInitialiser.h"

#include "engine/core/ProcessState.h"

namespace Brightwell::HarborFalcon {

std::vector<NavMeshInitialiser::Entry> NavMeshInitialiser::navMeshAgents;
bool NavMeshInitialiser::isNavMeshCalculated = false;

void NavMeshInitialiser::Initialise() {
    navMeshAgents.clear();
    isNavMeshCalculated = false;
}

namespace {
const bool kStateRegistered = engine::ProcessState::Register("NavMeshInitialiser", &NavMeshInitialiser::Initialise,
                                                             engine::ProcessState::Services);
}  // namespace

void NavMeshInitialiser::InvokeOrSubscribe(INavMeshAgent* agent) {
    if (!agent) return;
    if (isNavMeshCalculated) {
        agent->OnNavMeshUpdated();
        return;
    }
    auto* owner = dynamic_cast<engine::Object*>(agent);
    navMeshAgents.push_back({agent, engine::Ref<engine::Object>(owner), owner != nullptr});
}

void NavMeshInitialiser::ActivateAgents() {
    // A second opening without a new Initialise would release the same agents twice.
    if (isNavMeshCalculated) return;
    isNavMeshCalculated = true;
    // By index and by copy: an agent released here may spawn another, which InvokeOrSubscribe
    // serves at once now that the gate is open.
    const std::vector<Entry> waiting = navMeshAgents;
    for (const Entry& e : waiting) {
        if (e.ownedByScene && !e.owner) continue;
        e.agent->OnNavMeshUpdated();
    }
}

size_t NavMeshInitialiser::WaitingCount() { return isNavMeshCalculated ? 0 : navMeshAgents.size(); }

}  // namespace Brightwell::HarborFalcon
