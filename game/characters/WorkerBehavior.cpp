/*
 * Takes a pooled worker from spawn to return: spawning places it with its agent off, the
 * navigation gate then calls OnNavMeshUpdated to switch agent and tree on, and Disable turns both
 * off again. Init supplies the location through which StopBehavior signs the worker off and
 * TargetExtractor finds a goal; without it both skip that step. Agent speeds are rebuilt from the
 * speed read in Awake, the boost and the coffee factor, so repeated changes do not pile up. Zone
 * walks and parking walks both set their destination through GoTo.
 */
#include "game/characters/WorkerBehavior.h"

#include <algorithm>
#include <vector>

#include "engine/ai/BehaviorTreeRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "framework/pool/PoolManager.h"
#include "game/characters/ActiveWorkers.h"
#include "game/characters/GameplayLayerBehavior.h"
#include "game/characters/tasks/SharedWorkerBehavior.h"
#include "game/economy/ResourceExtractorBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/navigation/NavMeshInitialiser.h"

namespace Brightwell::HarborFalcon {

// --- Lifecycle --------------------------------------------------------------------------------

void WorkerBehavior::Awake() {
    tree = GetGameObject()->GetComponent<engine::BehaviorTreeRunner>();
    if (engine::BehaviorTreeRunner* runner = tree.Get())
        runner->SetShared<SharedWorkerBehavior>(SHARED_WORKER_NAME, SharedWorkerBehavior(this));
    if (engine::GameObject* particle = speedParticle.Get()) particle->SetActive(false);
    if (engine::NavMeshAgent* a = agent.Get()) {
        // Read once, before a boost or coffee touches the agent; later speeds are multiples of
        // this value.
        defaultSpeed = a->speed;
        // The agent waits for the navigation gate (Spawn / Activate).
        a->SetEnabled(false);
    }
}

void WorkerBehavior::OnEnable() {
    ActiveWorkers::Add(this);
    // A stack already bound to this worker is left alone, so enabling it again starts no second
    // routine.
    const EntityStorageBehavior* stack = storage.Get();
    if (stack && stack->MovementTarget() != GetTransform()) StartRoutine(BindStackTarget());
}

void WorkerBehavior::OnDisable() { ActiveWorkers::Remove(this); }

engine::Routine WorkerBehavior::BindStackTarget() {
    // The stack sways against the carrier's moves; bound once the spawn has placed the worker,
    // so the first placement is not taken for a jump.
    co_await engine::Wait::Frames(2);
    // The stack is looked up again because it may have gone during the two frames of waiting.
    if (EntityStorageBehavior* stack = storage.Get()) stack->SetMovementTarget(GetTransform());
}

// --- Navigation and state ---------------------------------------------------------------------

void WorkerBehavior::OnNavMeshUpdated() {
    // A worker handed back to its pool while it waited at the gate stays put.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    if (engine::NavMeshAgent* a = agent.Get()) {
        a->SetEnabled(true);
        // An earlier stop may have left this flag set, and the agent would then stand still
        // despite being enabled.
        a->isStopped = false;
    }
    if (engine::BehaviorTreeRunner* runner = tree.Get()) runner->SetEnabled(true);
}

void WorkerBehavior::Init(GameplayLayerBehavior* layer) {
    gameplayLayer = layer;
    coffeeMovementMultiplier = 1.0f;
    speedBoost = ActiveWorkers::SpeedBoost();
}

GameplayLayerBehavior* WorkerBehavior::GameplayLayer() const { return gameplayLayer.Get(); }

void WorkerBehavior::IdleSpawn(engine::Transform* point, bool) {
    // A worker back from its pool may still have its agent on: it would pull the object back.
    if (engine::NavMeshAgent* a = agent.Get(); a && a->Enabled()) a->SetEnabled(false);
    engine::Transform* t = GetTransform();
    // Without a point the worker keeps its place but still turns Idle and starts its tree.
    if (point) t->SetPositionAndRotation(point->Position(), point->Rotation());
    t->SetLocalScale(engine::Vector3::One());
    state = WorkerState::Idle;
    // Waiting to be hired is the tree's first task (the idle animations); it needs no agent.
    if (engine::BehaviorTreeRunner* runner = tree.Get()) runner->SetEnabled(true);
}

// The agent goes off before the move for the same reason as in IdleSpawn. With enableAgent false
// the worker is Working but stays without an agent until Activate is called.
void WorkerBehavior::Spawn(engine::Vector3 position, bool enableAgent) {
    if (engine::NavMeshAgent* a = agent.Get(); a && a->Enabled()) a->SetEnabled(false);
    engine::Transform* t = GetTransform();
    t->SetPosition(position);
    t->SetLocalScale(engine::Vector3::One());
    state = WorkerState::Working;
    if (enableAgent) NavMeshInitialiser::InvokeOrSubscribe(this);
}

void WorkerBehavior::SetState(WorkerState newState) { state = newState; }

void WorkerBehavior::Activate() { NavMeshInitialiser::InvokeOrSubscribe(this); }

void WorkerBehavior::StopNavMeshAgent() {
    if (engine::NavMeshAgent* a = agent.Get(); a && a->Enabled()) a->isStopped = true;
}

// Leaves the agent untouched, which lets MoveToPositionAndSetIdleState call this first and still
// walk the worker away afterwards.
void WorkerBehavior::StopBehavior() {
    if (EntityStorageBehavior* stack = storage.Get()) {
        stack->LockStorage();
        stack->Clear();
    }
    if (GameplayLayerBehavior* layer = gameplayLayer.Get()) layer->RemoveWorkerFromPileExtractor(this);
    if (engine::BehaviorTreeRunner* runner = tree.Get()) runner->SetEnabled(false);
}

void WorkerBehavior::Disable() {
    StopBehavior();
    state = WorkerState::Idle;
    if (engine::NavMeshAgent* a = agent.Get(); a && a->Enabled()) {
        // The stop flag is set while the agent is still enabled, as everywhere in this class;
        // OnNavMeshUpdated clears it on the next use.
        a->isStopped = true;
        a->SetEnabled(false);
    }
    GetGameObject()->SetActive(false);
}

// --- Speed ------------------------------------------------------------------------------------

void WorkerBehavior::SetAgentSpeed(float value) {
    if (engine::NavMeshAgent* a = agent.Get()) a->speed = value;
}

// The factor replaces the previous one. With a default speed of 4, a factor of 1.5 gives 6, or 9
// while a coffee multiplier of 1.5 is active.
void WorkerBehavior::ApplySpeedBoost(float factor) {
    speedBoost = factor;
    SetAgentSpeed(defaultSpeed * factor * (isCoffeeEffectActive ? coffeeSpeedMult : 1.0f));
}

void WorkerBehavior::StartCoffeeEffect() {
    // A second start during the effect changes nothing, so its end has a single state to undo.
    if (isCoffeeEffectActive) return;
    isCoffeeEffectActive = true;
    if (engine::GameObject* particle = speedParticle.Get()) particle->SetActive(true);
    SetAgentSpeed(speedBoost * coffeeSpeedMult * defaultSpeed);
    coffeeMovementMultiplier = COFFEE_MOVEMENT_MULTIPLIER;
    if (EntityStorageBehavior* stack = storage.Get(); stack && coffeeStorageData) stack->ChangeData(coffeeStorageData);
}

void WorkerBehavior::CompleteCoffeeEffect() {
    if (!isCoffeeEffectActive) return;
    isCoffeeEffectActive = false;
    if (engine::GameObject* particle = speedParticle.Get()) particle->SetActive(false);
    // Uses the current boost, so one that changed during the coffee is kept: default 4 and boost
    // 1.5 return to 6.
    SetAgentSpeed(speedBoost * defaultSpeed);
    coffeeMovementMultiplier = 1.0f;
    if (EntityStorageBehavior* stack = storage.Get(); stack && normalStorageData) stack->ChangeData(normalStorageData);
}

float WorkerBehavior::MovementMultiplier() const {
    const engine::NavMeshAgent* a = agent.Get();
    // The speed test also prevents a division by zero. An agent of speed 4 moving at 2 yields 0.5.
    if (!a || !a->IsActiveAndEnabled() || a->speed <= 0) return 0.0f;
    return a->Velocity().Magnitude() / a->speed;
}

// --- Carried items ----------------------------------------------------------------------------

void WorkerBehavior::FillStorage(int count) {
    EntityStorageBehavior* stack = storage.Get();
    if (!stack) return;
    // A capacity of 10 with 7 stored leaves room for 3, so a request for 5 stores 3. The lower
    // bound of 0 covers a stack that holds more than its capacity.
    const int room = std::max(0, stack->Capacity() - stack->Count());
    const int n = std::min(count, room);
    if (n <= 0) return;
    const std::vector<ResourceBehavior*> items = ResourceManager::GetResources(inResource, n);
    if (!items.empty()) stack->StoreInstant(items);
}

void WorkerBehavior::RefillStorageWithNewResource() {
    EntityStorageBehavior* stack = storage.Get();
    if (!stack) return;
    // The count must be read before Clear, which empties the stack it comes from.
    const int n = stack->Count();
    if (n <= 0) return;
    stack->Clear();
    FillStorage(n);
}

int WorkerBehavior::PileCount() const {
    const EntityStorageBehavior* stack = storage.Get();
    return stack ? stack->Count() : 0;
}

EntityStorageExtractorBehavior* WorkerBehavior::TargetExtractor() {
    GameplayLayerBehavior* layer = gameplayLayer.Get();
    return layer ? layer->GetBestTargetExtractor(this) : nullptr;
}

// --- Walking ----------------------------------------------------------------------------------

bool WorkerBehavior::GoTo(engine::Vector3 destination) {
    engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh()) return false;
    // Undoes an earlier stop, so callers need not restart the agent before giving it a new goal.
    a->isStopped = false;
    return a->SetDestination(destination);
}

// Each draw is snapped to the mesh. The first one that barely moves is walked to at once; the
// others at most leave a fallback for the end of the loop.
bool WorkerBehavior::GoToZone(const ResourceExtractorBehavior& zone) {
    const engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh()) return false;
    // How far from a drawn point the mesh is looked for (the mesh lies a little above the floor).
    constexpr float SEARCH_DISTANCE = 0.5f;
    engine::Vector3 first;
    engine::Vector3 meshInZone;
    bool haveMeshInZone = false;
    for (int i = 0; i < ZONE_POINT_DRAWS; ++i) {
        const engine::Vector3 p = zone.GetRandomPosition();
        if (i == 0) first = p;
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(p, SEARCH_DISTANCE, a->areaMask, hit)) continue;
        // Height is left out, since the mesh does not lie exactly at floor level and would make
        // good points look off it.
        const engine::Vector2 miss{hit.position.x - p.x, hit.position.z - p.z};
        // Compared as squares to save a root: a miss of 0.04 gives 0.0016, within 0.0025, and
        // passes; 0.06 gives 0.0036 and does not.
        if (miss.SqrMagnitude() <= ON_MESH_TOLERANCE * ON_MESH_TOLERANCE) return GoTo(p);
        // The snapped point itself is tested, because it can land outside the zone although the
        // drawn point was inside. The first that passes is kept.
        if (!haveMeshInZone && zone.IsPointInside(hit.position)) {
            meshInZone = hit.position;
            haveMeshInZone = true;
        }
    }
    return GoTo(haveMeshInZone ? meshInZone : first);
}

bool WorkerBehavior::StoppedOutside(const ResourceExtractorBehavior& zone, float arrivedDistance) const {
    const engine::NavMeshAgent* a = agent.Get();
    // While a path is pending or absent, the remaining distance says nothing about arrival, so the
    // answer is false.
    if (!a || !a->IsActiveAndEnabled() || a->PathPending() || !a->HasPath()) return false;
    return RemainingDistance() < arrivedDistance && !zone.IsPointInside(GetTransform()->Position());
}

float WorkerBehavior::RemainingDistance() const {
    const engine::NavMeshAgent* a = agent.Get();
    // The 0 for a missing or inactive agent reads as arrived, which keeps WalkAndPark from waiting
    // forever.
    return a && a->IsActiveAndEnabled() ? a->RemainingDistance() : 0.0f;
}

void WorkerBehavior::MoveToPositionAndSetIdleState(engine::Vector3 destination, std::function<void()> onArrived) {
    // The tree has to stop before the walk, or its tasks could send the agent elsewhere.
    StopBehavior();
    // A walk still under way is dropped together with its callback; otherwise both routines would
    // watch the same agent and the older one could park the worker too early.
    if (walkRoutine.IsRunning()) StopRoutine(walkRoutine);
    walkRoutine = StartRoutine(WalkAndPark(destination, std::move(onArrived)));
}

engine::Routine WorkerBehavior::WalkAndPark(engine::Vector3 destination, std::function<void()> onArrived) {
    // The result is not checked: with the agent off the loop below ends at once and the worker
    // parks where it stands.
    GoTo(destination);
    if (engine::Animator* anim = animator.Get()) {
        anim->SetTrigger(MOVING_TRIGGER);
        anim->SetFloat(MOVEMENT_MULTIPLIER_FLOAT, 1.0f);
    }
    while (RemainingDistance() > ARRIVAL_DISTANCE) co_await engine::Wait::NextFrame();
    if (EntityStorageBehavior* stack = storage.Get()) stack->Clear();
    state = WorkerState::Idle;
    if (engine::NavMeshAgent* a = agent.Get(); a && a->Enabled()) a->isStopped = true;
    if (engine::Animator* anim = animator.Get()) anim->SetFloat(MOVEMENT_MULTIPLIER_FLOAT, 0.0f);
    // Called last, so the callback finds the worker already Idle, stopped and with an empty stack,
    // and may give it new orders.
    if (onArrived) onArrived();
}

// --- Effects ----------------------------------------------------------------------------------

void WorkerBehavior::PlayUpgradeParticle() {
    if (engine::ParticleSystem* particle = upgradeParticleSystem.Get()) particle->Play();
}

void WorkerBehavior::ActivateStepParticle() {
    // Both feet must be set; otherwise the flag stays as it was and SpawnStep returns early.
    if (HasFeet()) haveStepParticle = true;
}

void WorkerBehavior::SpawnStep(engine::Transform* foot) {
    if (!haveStepParticle || !foot) return;
    Pool* pool = PoolManager::GetPoolByName(STEP_POOL_NAME);
    if (!pool) return;
    // The print lies slightly behind the foot: for a worker facing along z with its foot at z 2,
    // it appears at 1.6.
    pool->GetPooledObject(foot->Position() - GetTransform()->Forward() * STEP_BACK_OFFSET, true);
}

void WorkerBehavior::LeftFootParticle() { SpawnStep(leftFootTransform.Get()); }
void WorkerBehavior::RightFootParticle() { SpawnStep(rightFootTransform.Get()); }

// --- Developer productivity log ---------------------------------------------------------------

void WorkerBehavior::GoToExtractorStartDev() {
    // Notes the load at the start of the trip; it joins the total when ExtractingCompletedDev is
    // called.
    if (recordProductivity) currentlyCarry = PileCount();
}

void WorkerBehavior::ExtractingCompletedDev() {
    if (!recordProductivity) return;
    totalCarried += currentlyCarry;
    const double seconds = engine::Time::TimeAsDouble() - ActiveWorkers::LevelStartTime();
    // Averages over the whole level time, so 120 items after 60 seconds give 2 per second. At zero
    // elapsed time the rate is 0 instead of a division by zero.
    const double perSecond = seconds > 0 ? totalCarried / seconds : 0.0;
    engine::Log::InfoF("productivity: {}  ({})", perSecond, static_cast<long long>(seconds));
}

}  // namespace Brightwell::HarborFalcon
