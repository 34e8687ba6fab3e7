/*
 * Makes the workers' types known to the engine by name, in three registries: components, data
 * assets and behaviour-tree tasks. The people types come first, through their own registration
 * function, and the rest follows in one pass. Each type is registered under a string equal to its
 * class name.
 */
#include "game/characters/WorkerRegistration.h"

#include "engine/ai/BehaviorTaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/PeopleRegistration.h"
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

namespace Brightwell::HarborFalcon {

void RegisterWorkerComponents() {
    RegisterPeopleTypes();  // the figures their templates wear
    // The base is registered next to the three kinds derived from it. A new kind needs its own
    // line here.
    engine::ComponentRegistry::Register<WorkerBehavior>("WorkerBehavior");
    engine::ComponentRegistry::Register<SimpleWorkerBehavior>("SimpleWorkerBehavior");
    engine::ComponentRegistry::Register<TrolleyWorkerBehavior>("TrolleyWorkerBehavior");
    engine::ComponentRegistry::Register<DroneWorkerBehavior>("DroneWorkerBehavior");
    engine::ComponentRegistry::Register<WorkerAnimHandler>("WorkerAnimHandler");
    engine::ComponentRegistry::Register<WorkersManager>("WorkersManager");
    // The stage lists that WorkersManager reads are a data asset, not a component, hence the other
    // registry.
    engine::DataAssetRegistry::Register<PierWorkersUpdate>("PierWorkersUpdate");

    using namespace Tasks;
    // The task classes live in the nested Tasks namespace, but their registered names carry no
    // prefix.
    engine::BehaviorTaskRegistry::Register<HasFishAction>("HasFishAction");
    engine::BehaviorTaskRegistry::Register<GoTurningPointAction>("GoTurningPointAction");
    engine::BehaviorTaskRegistry::Register<WaitForShipAction>("WaitForShipAction");
    engine::BehaviorTaskRegistry::Register<PickUpFishAction>("PickUpFishAction");
    engine::BehaviorTaskRegistry::Register<GoToWaitingPoint>("GoToWaitingPoint");
    engine::BehaviorTaskRegistry::Register<GoCarAction>("GoCarAction");
    engine::BehaviorTaskRegistry::Register<IdleAction>("IdleAction");
}

}  // namespace Brightwell::HarborFalcon
