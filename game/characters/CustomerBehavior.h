#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/Delegate.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/ResourceIndicator.h"
#include "game/economy/IStorageCarrier.h"
#include "game/economy/ResourcePileData.h"
#include "game/economy/ResourceType.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/navigation/INavMeshAgent.h"
#include "game/progression/IntVariable.h"

namespace Brightwell::HarborFalcon {

class CustomerBehavior;
using CustomerDelegate = Delegate<void(CustomerBehavior*)>;

// A pooled shopper: a navigation agent, a basket (its carried stack) that the stations' transfer
// zones fill, a badge with the item it wants, a hat and hearts. It walks to a station, waits to
// be served and walks back to the spawn area, where it shrinks and goes back to its pool. The
// venue kinds derive from it; a plain one is only a visitor with a basket.
class CustomerBehavior : public engine::Component, public INavMeshAgent, public ICustomerCarrier {
public:
    enum class BehaviorType : std::int32_t { Market = 0, FoodPlace = 1 };

    static constexpr const char* HATS_POOL_NAME = "Hats";
    static constexpr const char* MOVEMENT_MULTIPLIER_FLOAT = "Movement Multiplier";
    static constexpr const char* IS_HOLDING_BOOL = "Is Holding";
    static constexpr const char* SIT_BOOL = "Sit";
    static constexpr const char* EAT_BOOL = "Eat";
    static constexpr float SPAWN_SCALE_TIME = 0.2f;
    static constexpr float SHOW_SCALE_TIME = 0.3f;
    static constexpr float EXIT_SCALE_TIME = 0.3f;
    // The exit shrink starts once the agent is this close to where it walks.
    static constexpr float EXIT_DISTANCE = 2.0f;
    static constexpr float MAX_FISH_TAKEN_DELAY = 1.0f / 3.0f;

    // Authored, in declaration order.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> graphicsTransform;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<SimpleEntityStorageBehavior> storage;
    engine::Ref<ResourceIndicator> indicator;
    engine::Ref<engine::ParticleSystem> heartsParticle;
    engine::Ref<engine::ParticleSystem> heartsTrail;
    engine::AssetRef<ResourcePileData> defaultData;
    engine::AssetRef<ResourcePileData> boxData;
    bool hats = false;
    engine::Ref<engine::Transform> headTop;
    engine::Ref<engine::Collider> trigger;
    engine::Ref<engine::GameObject> navmeshObstacle;
    engine::AssetRef<IntVariable> customersServedCounter;

    // Raised a moment after the basket was reported full (queue-line customers only).
    CustomerDelegate OnFishTaken;

    // --- Lifecycle ------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // --- The operations the kinds override -----------------------------------------------------
    // Agent on, warped to where the customer stands, then on to its pending destination.
    void OnNavMeshUpdated() override;
    // Basket emptied, back to its pool, hearts off, its tweens killed.
    virtual void ResetCustomer();
    // The venue's goods or stations changed.
    virtual void OnMarketUpdated() {}
    virtual void UpdateCustomerIcons() {}

    // --- Operations -----------------------------------------------------------------------------
    // At the point, upright; optionally growing in. The agent starts through the navigation gate.
    void Spawn(engine::Vector3 spawnPoint, bool scale);
    void Show();
    void Hide();
    // Walks there now and asks again on the next frame (a fresh agent may drop the first ask).
    void Move(engine::Vector3 position);
    void SetIcon(const std::string& sprite);
    void SetDefaultData();
    void RefreshIndicator(int amount);
    void OnStorageFilled();
    void PlayHeartsAnimation();
    void SetCounterState() {}
    // Waits until the customer is near its destination, then shrinks it and resets it.
    engine::Routine WaitingForExit();
    void SwapResources(ResourceType newType, ResourceType previousType);

    // --- State ----------------------------------------------------------------------------------
    SimpleEntityStorageBehavior* Storage() const override { return storage.Get(); }
    engine::GameObject* CarrierObject() const override { return GetGameObject(); }
    // The order size: the basket's column height.
    int ProductsNumber() const;
    float DefaultMoveSpeed() const { return defaultMoveSpeed; }
    BehaviorType Behavior() const { return currentBehavior; }
    bool IsCarrying() const { return isCarrying; }
    const std::vector<std::shared_ptr<TweenCase>>& TweenCases() const { return tweenCases; }
    // Where the customer was last sent (kept while its agent waits for the mesh).
    engine::Vector3 Destination() const { return destination; }
    bool HasDestination() const { return hasDestination; }

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("graphicsTransform", graphicsTransform);
        v("agent", agent);
        v("storage", storage);
        v("indicator", indicator);
        v("heartsParticle", heartsParticle);
        v("heartsTrail", heartsTrail);
        v("defaultData", defaultData);
        v("boxData", boxData);
        v("hats", hats);
        v("headTop", headTop);
        v("trigger", trigger);
        v("navmeshObstacle", navmeshObstacle);
        v("customersServedCounter", customersServedCounter);
    }

protected:
    // The agent walks there when it can; until then the point is kept for the gate's release.
    void SetDestination(engine::Vector3 position);
    // Brakes where the customer stands.
    void StopAgent();
    void SetAgentSpeed(float speed);
    float AgentVelocitySqr() const;
    float RemainingDistance() const;
    void LookAtFlat(engine::Vector3 target);
    void Track(std::shared_ptr<TweenCase> tween);
    void KillTweens();
    void SetEffectActive(engine::ParticleSystem* effect, bool active);

    float defaultMoveSpeed = 0.0f;
    bool isCarrying = false;
    BehaviorType currentBehavior = BehaviorType::Market;
    std::vector<std::shared_ptr<TweenCase>> tweenCases;
    engine::Vector3 destination;
    bool hasDestination = false;

private:
    engine::Routine MoveAgain(engine::Vector3 position);
    void PutOnHat();

    Delegate<void(int)>::Handle countHandle = 0;
    engine::Ref<engine::GameObject> hat;
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::CustomerBehavior::BehaviorType,
                  {Brightwell::HarborFalcon::CustomerBehavior::BehaviorType::Market, "Market"},
                  {Brightwell::HarborFalcon::CustomerBehavior::BehaviorType::FoodPlace, "FoodPlace"})
