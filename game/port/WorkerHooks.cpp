/*
 * Fills the hook tables of PierBehavior and LevelController with small forwarding functions. Each
 * dock call finds that dock's WorkersManager when it runs and passes the request on; a dock
 * without one ignores it, or reports zero workers.
 */
#include "game/port/WorkerHooks.h"

#include "engine/core/GameObject.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/WorkersManager.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"

namespace Brightwell::HarborFalcon {

namespace {
// Looked up on every call, so the hooks keep no pointer to a manager. Null if the dock has no
// manager object or the object lacks the component.
WorkersManager* ManagerOf(const PierBehavior& pier) {
    const engine::GameObject* g = pier.WorkersManager();
    return g ? g->GetComponent<WorkersManager>() : nullptr;
}
}  // namespace

void InstallWorkerHooks() {
    // A reference to the shared table: installing again overwrites the same entries and does not
    // stack them.
    PierBehavior::Services& pier = PierBehavior::Hooks();
    pier.setWorkersUpgradeType = [](PierBehavior& dock, UpgradeType type) {
        if (WorkersManager* m = ManagerOf(dock)) m->SetUpgrade(type);
    };
    pier.updateWorkersResource = [](PierBehavior& dock, ResourceType resource) {
        if (WorkersManager* m = ManagerOf(dock)) m->UpdateResource(resource);
    };
    pier.initWorkers = [](PierBehavior& dock) {
        if (WorkersManager* m = ManagerOf(dock)) m->Init(&dock);
    };
    pier.onWorkerUpgradeActivated = [](PierBehavior& dock) {
        if (WorkersManager* m = ManagerOf(dock)) m->OnWorkerUpgradeActivated();
    };
    pier.onWorkerUpgradeDisabled = [](PierBehavior& dock) {
        if (WorkersManager* m = ManagerOf(dock)) m->OnWorkerUpgradeDisabled();
    };
    pier.applyWorkersSpeedBoost = [](PierBehavior& dock, float factor) {
        if (WorkersManager* m = ManagerOf(dock)) m->ApplySpeedBoost(factor);
    };
    pier.workersAmount = [](const PierBehavior& dock) -> std::int32_t {
        const WorkersManager* m = ManagerOf(dock);
        return m ? m->GetWorkersAmount() : 0;
    };
    pier.clearWorkers = [](PierBehavior& dock) {
        if (WorkersManager* m = ManagerOf(dock)) m->Clear();
    };

    LevelController::Services& level = LevelController::Hooks();
    level.initialiseWorkers = [] { ActiveWorkers::Initialise(); };
    level.disableWorkers = [] { ActiveWorkers::DisableWorkers(); };
    // The pools are reached through this one dock's manager, so nothing is cleared if it has none.
    level.clearWorkerPools = [](PierBehavior& firstDock) {
        if (WorkersManager* m = ManagerOf(firstDock)) m->ClearPools();
    };
}

}  // namespace Brightwell::HarborFalcon
