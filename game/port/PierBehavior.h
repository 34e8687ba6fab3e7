#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "framework/core/Event.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/GameplayLayerBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceRelation.h"
#include "game/economy/ResourceType.h"
#include "game/economy/ShipPileComplex.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/LockedByXpIndicatorSign.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class MultiUpgradePurchaseZoneBehavior;
class UpgradeBoothBehavior;
class PierVisualsTier;

// A dock: a ship moored at it, a crew of workers, a worker rush, a workers and a boat purchase
// zone, an upgrade booth and a level sign. It starts closed or open (by its level lock) and,
// once the player enters the port's unlock zone, plays its opening: the sign opens, the dock
// grows out of the water, then its scenery, ship, booth and crew come in. The container dock,
// the market dock and the food-place dock derive from it.
class PierBehavior : public GameplayLayerBehavior {
public:
    // The dock calls its crew (the WorkersManager on `workerManager`) and its ship (the
    // ShipBehavior on the object it takes from the "Ship" pool) itself; its worker rush
    // (IWorkersRush), money-can spawn points (IMoneyRVSpawner) and tutorial (IDockTutorials)
    // through the interfaces their owners register.

    // Tests: no listeners, none of those interfaces answered.
    static void ResetState();

    // A boat stage of any dock was bought (the dock's boat upgrade; analytics listens). Named
    // apart from the dock's own OnShipUpgraded handler, which raises it.
    static inline Event<BaseUpgrade*> OnAnyShipUpgraded;

    static constexpr const char* SHIP_POOL_NAME = "Ship";
    static constexpr float OPEN_GROW_TIME = 0.6f;
    static constexpr float ENVIRONMENT_GROW_TIME = 0.4f;
    static constexpr float ENVIRONMENT_SETTLE_TIME = 0.2f;
    static constexpr float ENVIRONMENT_OVERSHOOT = 1.1f;
    static constexpr std::int32_t DEFAULT_UPGRADE_PRICE = 50;

    // Authored, in declaration order.
    bool isTutorialEnabled = true;
    engine::Ref<MultiUpgradePurchaseZoneBehavior> shipUpgradePoint;
    engine::Ref<UpgradePurchaseZoneBehavior> workersUpgradePoint;
    engine::Ref<engine::GameObject> closedSign;
    engine::Ref<engine::GameObject> landObject;
    engine::Ref<engine::GameObject> environmentObject;
    // The geometry that shapes the navigation mesh; part of it only while the dock is open.
    std::vector<engine::Ref<engine::NavMeshSource>> navigationColliders;
    engine::Ref<engine::Transform> pierUnlockInteractiveZonePoint;
    engine::Ref<engine::Transform> shipSpawnPosition;
    engine::Ref<engine::Transform> shipDockPositon;
    std::vector<engine::Ref<engine::GameObject>> moneyRVSpawnPoints;
    engine::Ref<engine::GameObject> workerManager;  // the crew manager's object
    engine::Ref<LockedByXpIndicatorSign> lockedByLevelIndicator;
    engine::Ref<engine::GameObject> workersRush;  // the worker rush's object
    std::vector<ResourceRelation> resourceRelations;
    engine::Ref<UpgradeBoothBehavior> upgradeBooth;
    engine::Ref<PierVisualsTier> pierVisuals;

    void OnDestroy() override;

    // GameplayLayerBehavior.
    void RemoveWorkerFromPileExtractor(WorkerBehavior* worker) override;
    bool IsInsideTurningZone(engine::Vector3 position) override;
    engine::Vector3 GetRandomTurningPoint() override;
    EntityStorageExtractorBehavior* GetBestTargetExtractor(WorkerBehavior* worker) override;
    ResourcePileExtractorBehavior* GetSourcePileExtractor(WorkerBehavior* worker) override;
    UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() override;
    std::int32_t GetTheMostExpenciveUpgradePrice() override;

    // The dock's own operations, in the order the concrete docks override them.
    virtual void Init(const PierData& data, bool opened);
    virtual void ActivateTutorial() {}
    virtual void OnResourceUpdate(const ResourceData* newResource);
    virtual void SimpleInit(bool available);
    virtual void InitClosed(bool tutorial);
    virtual void SimpleOpen();
    virtual void OnPierSpawnedAndActivated() {}
    virtual void OnPlayerEnteredUnlockZone() = 0;
    virtual void Clear();
    virtual void EnableNavMeshComponents();
    virtual GameplayLayerBehavior* GetWorkersGamplayLayer(std::int32_t workerType);
    virtual void OnWorkersRushActivated();
    virtual void OnWokersRushStoped() {}

    // A boat part brought a fish: switches to it when it differs from the current one.
    void OnBasicResourceChanged(ResourceType type);
    void SpawnShip();
    void InitShipBody();
    void SpawnWorkers();
    void OnShipDepartStarted(engine::GameObject*) {}
    void OnShipDeparted(engine::GameObject* departedShip);
    void HideShipIndicator() {}
    void UpgradeShip() {}
    void SetLockedByXPValues(LockedByXPItem item) { dockLockedByXpType = item; }
    void ApplySpeedBoost(float factor);

    // The crew kinds that belong to a dock rather than to a venue (idle to drone dock worker).
    static bool IsDockWorker(std::int32_t workerType) { return workerType >= 0 && workerType <= 4; }
    // The boat stage whose fish the dock works: the last bought one, or the first before any.
    static std::int32_t BoatFishStageIndex(std::int32_t boatLevel) { return boatLevel > 0 ? boatLevel - 1 : 0; }

    MultiUpgradePurchaseZoneBehavior* ShipUpgradePoint() const { return shipUpgradePoint.Get(); }
    UpgradePurchaseZoneBehavior* WorkersUpgradePoint() const { return workersUpgradePoint.Get(); }
    engine::Transform* PierUnlockInteractiveZonePoint() const { return pierUnlockInteractiveZonePoint.Get(); }
    engine::Transform* ShipSpawnPosition() const { return shipSpawnPosition.Get(); }
    engine::Vector3 ShipDockPosition() const;
    engine::Quaternion ShipDockRotation() const;
    engine::GameObject* WorkersManager() const { return workerManager.Get(); }
    LockedByXpIndicatorSign* LockedByLevelIndicator() const { return lockedByLevelIndicator.Get(); }
    engine::GameObject* WorkersRush() const { return workersRush.Get(); }
    std::int32_t WorkersAmount() const;
    UpgradeBoothBehavior* UpgradeBooth() const { return upgradeBooth.Get(); }
    LockedByXPItem DockLockedByXpType() const { return dockLockedByXpType; }
    engine::GameObject* Ship() const { return ship.Get(); }
    const ResourceData* BaseResource() const { return baseResource; }
    // The dock's fish, or None before it has one.
    ResourceType BaseResourceType() const { return baseResource ? baseResource->Type() : ResourceType::None; }
    bool IsActive() const { return isActive; }
    bool IsWorkersRushActive() const;
    UpgradeType WorkersUpgradeType() const { return workersUpgradeType; }
    UpgradeType ShipUpgradeType() const { return shipUpgradeType; }
    BaseUpgrade* WorkersUpgrade() const { return workersUpgrade; }
    BaseUpgrade* ShipUpgrade() const { return shipUpgrade; }
    ResourceType PrevResourceType() const { return prevResourceType; }

    template <class V>
    void Fields(V& v) {
        GameplayLayerBehavior::Fields(v);
        v("isTutorialEnabled", isTutorialEnabled);
        v("shipUpgradePoint", shipUpgradePoint);
        v("workersUpgradePoint", workersUpgradePoint);
        v("closedSign", closedSign);
        v("landObject", landObject);
        v("environmentObject", environmentObject);
        v("navigationColliders", navigationColliders);
        v("pierUnlockInteractiveZonePoint", pierUnlockInteractiveZonePoint);
        v("shipSpawnPosition", shipSpawnPosition);
        v("shipDockPositon", shipDockPositon);
        v("moneyRVSpawnPoints", moneyRVSpawnPoints);
        v("workerManager", workerManager);
        v("lockedByLevelIndicator", lockedByLevelIndicator);
        v("workersRush", workersRush);
        v("resourceRelations", resourceRelations);
        v("upgradeBooth", upgradeBooth);
        v("pierVisuals", pierVisuals);
    }

protected:
    // The dock's ship with a hold, or null.
    ShipPileComplex* ShipBody() const;
    void SetNavigationCollidersEnabled(bool enabled);
    void SetSceneryShown(bool land, bool environment, bool visuals);
    void InitMoneyRVSpawnPoints();
    // The end of the opening: everything comes in, then the mesh is rebuilt with the dock.
    void OnOpeningGrown();
    void OnShipUpgraded();
    void UnsubscribeShipUpgrade();
    void StopOpeningTweens();
    const ResourceRelation* FindRelation(ResourceType fish) const;

    UpgradeType workersUpgradeType = UpgradeType::None;
    UpgradeType shipUpgradeType = UpgradeType::None;
    LockedByXPItem dockLockedByXpType = LockedByXPItem::None;
    engine::Ref<engine::GameObject> ship;
    // Upgrade assets live for the whole run.
    BaseUpgrade* workersUpgrade = nullptr;
    BaseUpgrade* shipUpgrade = nullptr;
    const ResourceData* baseResource = nullptr;
    bool isActive = false;
    ResourceType prevResourceType = ResourceType::None;
    SimpleCallback::Handle shipUpgradedHandle = 0;
    std::weak_ptr<BaseUpgrade> shipUpgradeLife;
    std::vector<std::shared_ptr<TweenCase>> openingTweens;
};

}  // namespace Brightwell::HarborFalcon
