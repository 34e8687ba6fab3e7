/*
 * Animator and state handling for the worker kinds that build on WorkerBehavior: one on foot, one
 * driving, one flying. Each override does its own small part around the shared base behaviour,
 * mostly firing the trigger that puts the model in the right animation. While the state is
 * Working, the walking and driving kinds feed the movement multiplier to the animator on every
 * Update. The walker also compares its storage with isHolding, so its arms follow the stack
 * without the storage having to tell it.
 */
#include "game/characters/WorkerKinds.h"

namespace Brightwell::HarborFalcon {

// --- Walking worker ---------------------------------------------------------------------------

void SimpleWorkerBehavior::Update() {
    if (state != WorkerState::Working) return;
    engine::Animator* anim = animator.Get();
    if (anim) anim->SetFloat(MOVEMENT_MULTIPLIER_FLOAT, MovementMultiplier());
    EntityStorageBehavior* stack = storage.Get();
    if (!stack) return;
    const bool empty = stack->IsEmpty();
    // isHolding mirrors the animator's bool, so SetHolding runs only when the stack turns from
    // empty to filled or back, not on every frame.
    if (isHolding && empty) SetHolding(false);
    else if (!isHolding && !empty) SetHolding(true);
}

void SimpleWorkerBehavior::SetHolding(bool holding) {
    isHolding = holding;
    if (engine::Animator* anim = animator.Get()) anim->SetBool(IS_HOLDING_BOOL, holding);
}

void SimpleWorkerBehavior::IdleSpawn(engine::Transform* point, bool unused) {
    WorkerBehavior::IdleSpawn(point, unused);
    canSit = false;
}

void SimpleWorkerBehavior::Spawn(engine::Vector3 position, bool enableAgent) {
    WorkerBehavior::Spawn(position, enableAgent);
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(MOVING_TRIGGER);
}

void SimpleWorkerBehavior::SetState(WorkerState newState) {
    WorkerBehavior::SetState(newState);
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(MOVING_TRIGGER);
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
}

void SimpleWorkerBehavior::StopBehavior() {
    WorkerBehavior::StopBehavior();
    // Update returns early outside Working and would not lower the arms, so it is done here.
    if (isHolding) SetHolding(false);
}

void SimpleWorkerBehavior::Wave(std::int32_t index) {
    // Index 0 gives "Waving 1"; 1, 2 and higher give "Waving 2".
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(index == 0 ? WAVING_1_TRIGGER : WAVING_2_TRIGGER);
}

// --- Trolley and forklift ---------------------------------------------------------------------

void TrolleyWorkerBehavior::Update() {
    if (state != WorkerState::Working) return;
    if (engine::Animator* anim = animator.Get()) anim->SetFloat(MOVEMENT_MULTIPLIER_FLOAT, MovementMultiplier());
}

void TrolleyWorkerBehavior::IdleSpawn(engine::Transform* point, bool unused) {
    WorkerBehavior::IdleSpawn(point, unused);
    if (engine::GameObject* figure = workerObject.Get()) figure->SetActive(false);
}

void TrolleyWorkerBehavior::Spawn(engine::Vector3 position, bool enableAgent) {
    GetTransform()->SetPosition(position);
    WorkerBehavior::Spawn(position, enableAgent);
    // An empty animTrigger means the vehicle has no trigger of its own, and the animator is left
    // as it is.
    if (engine::Animator* anim = animator.Get(); anim && !animTrigger.empty()) anim->SetTrigger(animTrigger);
}

void TrolleyWorkerBehavior::SetState(WorkerState newState) {
    // Sets the field directly and does not call WorkerBehavior::SetState, so work added to the
    // base method will not reach vehicles.
    state = newState;
    if (engine::Animator* anim = animator.Get(); anim && !animTrigger.empty()) anim->SetTrigger(animTrigger);
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
}

// --- Drone ------------------------------------------------------------------------------------

void DroneWorkerBehavior::Spawn(engine::Vector3 position, bool enableAgent) {
    WorkerBehavior::Spawn(position, enableAgent);
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(FLY_TRIGGER);
}

}  // namespace Brightwell::HarborFalcon
