/*
 * Checks in a single tick that the worker is empty-handed and its source zone is available and
 * stocked. It never returns Running; a missing storage, location or zone is a Failure like any
 * other.
 */
#include "game/characters/tasks/WaitForShipAction.h"

namespace Brightwell::HarborFalcon::Tasks {

engine::TaskStatus WaitForShipAction::OnUpdate(engine::BehaviorContext&) {
    WorkerBehavior* w = Worker();
    GameplayLayerBehavior* layer = Layer();
    EntityStorageBehavior* stack = w ? w->Storage() : nullptr;
    if (!stack || !layer || !stack->IsEmpty()) return engine::TaskStatus::Failure;
    ResourcePileExtractorBehavior* zone = layer->GetSourcePileExtractor(w);
    if (!zone || !zone->IsAvailable()) return engine::TaskStatus::Failure;
    return zone->IsEmpty() ? engine::TaskStatus::Failure : engine::TaskStatus::Success;
}

}  // namespace Brightwell::HarborFalcon::Tasks
