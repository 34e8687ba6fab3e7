#include "game/characters/WorkerRegistration.h"

#include "engine/ai/BehaviorTaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/WorkerAnimHandler.h"
#include "game/characters/WorkerKinds.h"
#include "game/characters/WorkersManager.h"
#include "game/characters/WorkersUpgrade.h"
#include "game/characters/tasks/GoCarAction.h"
#include "game/characters/tasks/GoToWaitingPoint.h"
#include "game/characters/tasks/GoTurningPointAction.h"
#include "game/characters/tasks/HasFishAction.h"
#include "game/characters/tasks/IdleAction.h"
#include "game/characters/tasks/PickUpFishAction.h"
#include "game/characters/tasks/WaitForShipAction.h"
#include "game/port/LevelController.h"
#include "game/port/PierBehavior.h"

namespace Brightwell::HarborFalcon {

namespace {
WorkersManager* ManagerOf(const PierBehavior& pier) {
    const engine::GameObject* g = pier.WorkersManager();
    return g ? g->GetComponent<WorkersManager>() : nullptr;
}
}  // namespace

void RegisterWorkerComponents() {
    engine::ComponentRegistry::Register<WorkerBehavior>("WorkerBehavior");
    engine::ComponentRegistry::Register<SimpleWorkerBehavior>("SimpleWorkerBehavior");
    engine::ComponentRegistry::Register<TrolleyWorkerBehavior>("TrolleyWorkerBehavior");
    engine::ComponentRegistry::Register<DroneWorkerBehavior>("DroneWorkerBehavior");
    engine::ComponentRegistry::Register<WorkerAnimHandler>("WorkerAnimHandler");
    engine::ComponentRegistry::Register<WorkersManager>("WorkersManager");
    engine::DataAssetRegistry::Register<PierWorkersUpdate>("PierWorkersUpdate");

    using namespace Tasks;
    engine::BehaviorTaskRegistry::Register<HasFishAction>("HasFishAction");
    engine::BehaviorTaskRegistry::Register<GoTurningPointAction>("GoTurningPointAction");
    engine::BehaviorTaskRegistry::Register<WaitForShipAction>("WaitForShipAction");
    engine::BehaviorTaskRegistry::Register<PickUpFishAction>("PickUpFishAction");
    engine::BehaviorTaskRegistry::Register<GoToWaitingPoint>("GoToWaitingPoint");
    engine::BehaviorTaskRegistry::Register<GoCarAction>("GoCarAction");
    engine::BehaviorTaskRegistry::Register<IdleAction>("IdleAction");
}

void InstallWorkerHooks() {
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
    level.clearWorkerPools = [](PierBehavior& firstDock) {
        if (WorkersManager* m = ManagerOf(firstDock)) m->ClearPools();
    };
}

}  // namespace Brightwell::HarborFalcon
