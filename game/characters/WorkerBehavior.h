#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/Callbacks.h"
#include "game/characters/WorkerType.h"
#include "game/economy/EntityStorageBehavior.h"
#include "game/economy/IStorageCarrier.h"
#include "game/economy/ResourcePileData.h"
#include "game/economy/ResourceType.h"
#include "game/navigation/INavMeshAgent.h"

namespace engine {
class BehaviorTreeRunner;
}

namespace Brightwell::HarborFalcon {

class GameplayLayerBehavior;
class EntityStorageExtractorBehavior;
class ResourceExtractorBehavior;

// Waiting to be hired (or parked by the rush), or working.
enum class WorkerState : std::int32_t { Idle = 0, Working = 1 };
// Which of its two loops a food-place worker runs: fetching ingredients or serving dishes.
enum class WorkerLoop : std::int32_t { First = 0, Second = 1 };

// A pooled character of a location's crew (on the physics layer "Worker"): a navigation agent,
// a carried stack and a behaviour tree whose tasks ask the location where to fetch and where to
// bring goods. The transfer zones move the items whenever the worker stands in them. The
// walking, trolley, forklift and drone kinds derive from it.
class WorkerBehavior : public engine::Component, public INavMeshAgent, public IWorkerCarrier {
public:
    // The blackboard slot of the worker's tree that holds the worker itself.
    static constexpr std::string_view SHARED_WORKER_NAME = "worker";
    static constexpr const char* STEP_POOL_NAME = "Step";
    static constexpr float DEFAULT_STORAGE_UNLOCK_DISTANCE = 5.0f;
    static constexpr float COFFEE_MOVEMENT_MULTIPLIER = 2.0f;
    static constexpr float STEP_BACK_OFFSET = 0.4f;
    static constexpr float ARRIVAL_DISTANCE = 0.1f;
    // Points drawn in a zone before GoToZone settles for one it cannot stand on.
    static constexpr int ZONE_POINT_DRAWS = 16;
    // A drawn point no further than this (along the ground) from the mesh is on it.
    static constexpr float ON_MESH_TOLERANCE = 0.05f;

    // Authored, in declaration order.
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;  // its object is the visible model
    engine::Ref<EntityStorageBehavior> storage;
    float storageUnlockDistance = DEFAULT_STORAGE_UNLOCK_DISTANCE;
    engine::AssetRef<ResourcePileData> normalStorageData;
    engine::AssetRef<ResourcePileData> coffeeStorageData;
    engine::Ref<engine::GameObject> speedParticle;
    float coffeeSpeedMult = 1.5f;
    engine::Ref<engine::ParticleSystem> upgradeParticleSystem;
    WorkerType type = WorkerType::SimpleDock;
    // Where footprints appear; a model without feet shows none.
    engine::Ref<engine::Transform> leftFootTransform;
    engine::Ref<engine::Transform> rightFootTransform;
    bool recordProductivity = false;

    // Raised when an idle animation has ended (the model's animation event).
    SimpleCallback OnIdleEnded;

    // --- Lifecycle ------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- The operations the kinds override, in this order ----------------------------------------
    // The navigation gate let the agent move: agent on and walking, tree running.
    void OnNavMeshUpdated() override;
    virtual void Init(GameplayLayerBehavior* layer);
    // Stands at the point waiting to be hired (state Idle): the agent stays off, the tree runs its
    // idle task.
    virtual void IdleSpawn(engine::Transform* point, bool unused = false);
    // Appears at the position working; with enableAgent the agent and tree start through the
    // navigation gate (at once when the mesh is ready).
    virtual void Spawn(engine::Vector3 position, bool enableAgent);
    virtual void SetState(WorkerState newState);
    virtual void StartCoffeeEffect();
    virtual void CompleteCoffeeEffect();

    // --- Other operations -----------------------------------------------------------------------
    void Activate();
    void StartNavMeshAgent() { Activate(); }
    void StopNavMeshAgent();
    // The tree stops, the stack is locked and emptied, and the location forgets the worker.
    virtual void StopBehavior();
    // Everything stops; back to its pool (the object is deactivated).
    void Disable();
    void ApplySpeedBoost(float factor);
    // Stores that many items of InResource at once, cut to the free room.
    void FillStorage(int count);
    // The carried items, as many again, of the current InResource.
    void RefillStorageWithNewResource();
    // Walks there with the tree stopped and parks in state Idle; then the callback.
    void MoveToPositionAndSetIdleState(engine::Vector3 destination, std::function<void()> onArrived = {});
    void PlayUpgradeParticle();
    EntityStorageExtractorBehavior* TargetExtractor();
    int PileCount() const;
    void ActivateStepParticle();
    void DisableStepParticle() { haveStepParticle = false; }
    void LeftFootParticle();
    void RightFootParticle();
    void OnIdleEventEnded() { OnIdleEnded(); }
    void GoToExtractorStartDev();
    void ExtractingCompletedDev();

    // Walks the agent to the point (not stopped); false, quietly, when the agent cannot walk
    // now (off, or no mesh under it yet).
    bool GoTo(engine::Vector3 destination);
    // Walks to a point of the zone's footprint that lies on the walkable mesh. Where a station's
    // body covers part of its zone, a point drawn there is off the mesh: the agent would walk to
    // the mesh's nearest point, which can lie outside the zone, and wait there for good. Up to
    // ZONE_POINT_DRAWS points are drawn; failing all, the nearest mesh point that still lies in
    // the zone, else the first point drawn.
    bool GoToZone(const ResourceExtractorBehavior& zone);
    // The agent has come to the end of the path it found but stands outside the zone's footprint.
    bool StoppedOutside(const ResourceExtractorBehavior& zone, float arrivedDistance) const;
    // The agent's remaining path; 0 without an agent.
    float RemainingDistance() const;

    // --- State ----------------------------------------------------------------------------------
    engine::NavMeshAgent* Agent() const { return agent.Get(); }
    engine::Animator* GetAnimator() const { return animator.Get(); }
    EntityStorageBehavior* Storage() const override { return storage.Get(); }
    engine::GameObject* CarrierObject() const override { return GetGameObject(); }
    engine::BehaviorTreeRunner* Tree() const { return tree.Get(); }
    GameplayLayerBehavior* GameplayLayer() const;
    WorkerType Type() const { return type; }
    WorkerState State() const { return state; }
    WorkerLoop CurrentLoop() const { return currentLoop; }
    void SetCurrentLoop(WorkerLoop loop) { currentLoop = loop; }
    ResourceType InResource() const { return inResource; }
    void SetInResource(ResourceType resource) { inResource = resource; }
    bool IsCoffeeEffectActive() const { return isCoffeeEffectActive; }
    float CoffeeMovementMultiplier() const { return coffeeMovementMultiplier; }
    float DefaultSpeed() const { return defaultSpeed; }
    float SpeedBoost() const { return speedBoost; }
    bool IsOccupying() const { return isOccupying; }
    void SetOccupying(bool value) { isOccupying = value; }
    bool HaveStepParticle() const { return haveStepParticle; }
    int TotalCarried() const { return totalCarried; }

    template <class V>
    void Fields(V& v) {
        v("agent", agent);
        v("animator", animator);
        v("storage", storage);
        v("storageUnlockDistance", storageUnlockDistance);
        v("normalStorageData", normalStorageData);
        v("coffeeStorageData", coffeeStorageData);
        v("speedParticle", speedParticle);
        v("coffeeSpeedMult", coffeeSpeedMult);
        v("upgradeParticleSystem", upgradeParticleSystem);
        v("type", type);
        v("leftFootTransform", leftFootTransform);
        v("rightFootTransform", rightFootTransform);
        v("recordProductivity", recordProductivity);
    }

protected:
    // Animation parameters every kind shares.
    static constexpr const char* MOVING_TRIGGER = "Moving";
    static constexpr const char* MOVEMENT_MULTIPLIER_FLOAT = "Movement Multiplier";

    bool HasFeet() const { return leftFootTransform.Get() && rightFootTransform.Get(); }
    void SpawnStep(engine::Transform* foot);
    // The animation speed that matches the walk: velocity over the agent's speed.
    float MovementMultiplier() const;
    void SetAgentSpeed(float value);
    engine::Routine BindStackTarget();
    engine::Routine WalkAndPark(engine::Vector3 destination, std::function<void()> onArrived);

    engine::Ref<engine::BehaviorTreeRunner> tree;
    engine::Ref<GameplayLayerBehavior> gameplayLayer;
    bool isCoffeeEffectActive = false;
    float coffeeMovementMultiplier = 1.0f;
    float defaultSpeed = 0.0f;
    float speedBoost = 1.0f;
    ResourceType inResource = ResourceType::None;
    bool isOccupying = false;
    bool haveStepParticle = false;
    WorkerState state = WorkerState::Idle;
    WorkerLoop currentLoop = WorkerLoop::First;
    int currentlyCarry = 0;
    int totalCarried = 0;
    engine::RoutineHandle walkRoutine;
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::WorkerState, {Brightwell::HarborFalcon::WorkerState::Idle, "Idle"},
                  {Brightwell::HarborFalcon::WorkerState::Working, "Working"})
ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::WorkerLoop, {Brightwell::HarborFalcon::WorkerLoop::First, "First"},
                  {Brightwell::HarborFalcon::WorkerLoop::Second, "Second"})
