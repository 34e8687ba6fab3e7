/*
 * Answers in one tick from the cached worker's storage; a missing worker or storage counts as
 * carrying nothing and fails.
 */
#include "game/characters/tasks/HasFishAction.h"

namespace Brightwell::HarborFalcon::Tasks {

engine::TaskStatus HasFishAction::OnUpdate(engine::BehaviorContext&) {
    const WorkerBehavior* w = Worker();
    EntityStorageBehavior* stack = w ? w->Storage() : nullptr;
    return stack && !stack->IsEmpty() ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
}

}  // namespace Brightwell::HarborFalcon::Tasks
