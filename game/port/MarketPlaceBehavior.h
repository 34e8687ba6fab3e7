#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/GameplayLayerBehavior.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/characters/WorkersManager.h"
#include "game/characters/WorkersUpgrade.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ResourceType.h"
#include "game/port/MarketCounterBehavior.h"
#include "game/port/StallCase.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/IXPLockable.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class ConverterBehavior;
class ConverterUpgrade;
class CustomerBehavior;
class PierBehavior;
class StallBehavior;

// The fish market beside the second dock: a can converter, the stall slots (slot 0 sells the
// dock's raw fish, slots 1 and 2 its cans), the checkout counter, the customers' spawner and a
// roster of traders who carry cans from the converter to the can stalls. The converter part
// (converter, can stalls, traders) stays shut behind its own level lock after the market opens.
class MarketPlaceBehavior final : public GameplayLayerBehavior, public IXPLockable {
public:
    // Location kinds, formatted with the world, the dock number and 1.
    static constexpr const char* WORKERS_UPGRADE_KIND = "MarketWorkers";
    static constexpr const char* CONVERTER_UPGRADE_KIND = "MarketConverter";
    static constexpr const char* CONVERTER_LOCK_KIND = "FishCanMarket";

    static constexpr std::size_t RAW_FISH_SLOT = 0;
    static constexpr std::size_t FIRST_CAN_SLOT = 1;
    static constexpr std::size_t SECOND_CAN_SLOT = 2;

    // A new customer leaves the raw-fish stall for a can stall only while the can stall holds
    // more than this share of its room, and stays at the raw-fish stall while it holds more
    // than the other share.
    static constexpr float CAN_STALL_SHARE = 0.2f;
    static constexpr float RAW_STALL_SHARE = 0.5f;

    // A bought converter stage: the camera holds on the machine, the new machine comes in a
    // moment after the camera arrives, and its two texts rise one after the other.
    static constexpr float CONVERTER_FOCUS_TIME = 2.2f;
    static constexpr float CONVERTER_REPLACE_DELAY = 0.2f;
    static constexpr float SPEED_TEXT_HEIGHT = 7.0f;
    static constexpr float STORAGE_TEXT_HEIGHT = 6.0f;
    static constexpr float STORAGE_TEXT_DELAY = 0.8f;

    // The two floating texts of a converter stage (speed, then room), with the upgrade
    // floating-text settings' message, icon and colour of each.
    enum class UpgradeText { ConverterSpeed, ConverterStorage };

    // The converter's upgrade texts come from IPortFloatingTexts.
    // Tests: no texts answered.
    static void ResetState();

    // Authored, in declaration order.
    engine::Ref<WorkersManager> marketWorkersManager;
    engine::Ref<engine::Transform> converterPosition;
    engine::Ref<engine::GameObject> converterLockZoneIndication;
    engine::Ref<EntityStorageExtractorBehavior> fishIntoConverterExtractor;
    engine::Ref<UpgradePurchaseZoneBehavior> converterUpgradePoint;
    engine::Ref<LockedByXPIndicatorCanvas> converterLockedByXpIndicator;
    engine::Ref<UpgradePurchaseZoneBehavior> marketWorkersUpgradePoint;
    engine::Ref<MarketCustomersSpawner> customersSpawner;
    engine::Ref<MarketCounterBehavior> counter;
    std::vector<StallCase> stalls;

    void OnDisable() override;
    void OnDestroy() override;

    // GameplayLayerBehavior: the traders' questions.
    void RemoveWorkerFromPileExtractor(WorkerBehavior* worker) override;
    bool IsInsideTurningZone(engine::Vector3) override { return true; }
    engine::Vector3 GetRandomTurningPoint() override { return engine::Vector3::Zero(); }
    EntityStorageExtractorBehavior* GetBestTargetExtractor(WorkerBehavior* worker) override;
    bool HasAvailableExtractor(WorkerBehavior* worker) override;
    ResourcePileExtractorBehavior* GetSourcePileExtractor(WorkerBehavior* worker) override;
    UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() override;
    std::int32_t GetTheMostExpenciveUpgradePrice() override;

    // IXPLockable: the converter part's lock opened.
    void OnObjectUnlocked(LockedByXPItem item) override;

    // From the market dock's Init: closed, open with the converter part locked, or all open.
    void Init(const PierData* data, PierBehavior* pier, const ResourceData* convertedResource, bool opened);
    // The end of the dock's opening animation.
    void OnDockOpened();
    // The dock's fish changed: the market sells the can of the new fish.
    void UpdateResource(const ResourceData* convertedResource);
    // The converter and every spawned stall change their items of one type into the other.
    void SwapResources(ResourceType newType, ResourceType previousType);
    // The navigation mesh includes the dock: customers come, and traders if the part is open.
    void EnableNavMeshComponents();
    void OpenConveyorPart();

    void SpawnMarkets();
    void SpawnConverter();
    void SpawnWorkers();
    void InitConverterPartOpened();
    void InitConverterPartLockedByLevel();
    void InitDockOpened();
    void InitDockClosed();
    void InitUpgrades();

    // The slot a new customer goes to.
    std::int32_t GetIndexOfAwailableStall();
    // The slots of that kind, in slot order.
    std::vector<StallCase*> GetStalls(StallCase::StallType type);
    // The customers the spawner still lists (spawned and not yet on their way to the counter).
    std::vector<CustomerBehavior*> GetActiveCustomers() const;

    void StartCoffeeEffect();
    void CompleteCoffeeEffect();

    // The stall slots build their stall objects below the market through these.
    engine::GameObject* Instantiate(const engine::TemplateRef& source);
    void DestroyObject(engine::GameObject* object);

    // For the dock's workers and its rush.
    // The slot's drop-off zone, or null outside the list.
    EntityStorageExtractorBehavior* StallExtractor(std::size_t slot) const;
    // The slot's stall object, or null when there is none yet.
    StallBehavior* StallAt(std::size_t slot) const;
    // The slot's stall exists and its lock is open.
    bool IsStallUnlocked(std::size_t slot) const;
    // The slot's stall holds nothing (true without a stall).
    bool IsStallEmpty(std::size_t slot) const;

    WorkersManager* MarketWorkersManager() const { return marketWorkersManager.Get(); }
    engine::Transform* ConverterPosition() const { return converterPosition.Get(); }
    EntityStorageExtractorBehavior* FishIntoConverterExtractor() const { return fishIntoConverterExtractor.Get(); }
    UpgradePurchaseZoneBehavior* ConverterUpgradePoint() const { return converterUpgradePoint.Get(); }
    LockedByXPIndicatorCanvas* ConverterLockedByXpIndicator() const { return converterLockedByXpIndicator.Get(); }
    UpgradePurchaseZoneBehavior* MarketWorkersUpgradePoint() const { return marketWorkersUpgradePoint.Get(); }
    MarketCustomersSpawner* Spawner() const { return customersSpawner.Get(); }
    std::vector<StallCase>& Stalls() { return stalls; }
    MarketCounterBehavior* Counter() const { return counter.Get(); }
    // The counter's standing point; the market's position without a counter.
    engine::Vector3 CounterPosition() const;
    PierWorkersUpdate* MarketWorkersUpgrade() const { return marketWorkersUpgrade; }
    ConverterUpgrade* ConverterUpgdrade() const { return converterUpgrade; }
    PierBehavior* Pier() const { return pier.Get(); }
    ConverterBehavior* Converter() const { return converter.Get(); }
    ResourcePileExtractorBehavior* ConverterPileExtractorBeh() const { return converterPileExtractor.Get(); }
    bool IsDockOpened() const { return isDockOpened; }
    bool IsConverterUnlocked() const { return isConverterUnlocked; }
    const ResourceData* ConvertedResource() const { return convertedResource; }
    UpgradeType MarketWorkersUpgradeType() const { return marketWorkersUpgradeType; }
    UpgradeType ConverterUpgradeType() const { return converterUpgradeType; }
    LockedByXPItem ConverterPartLockedByXPType() const { return converterPartLockedByXPType; }

    template <class V>
    void Fields(V& v) {
        GameplayLayerBehavior::Fields(v);
        v("marketWorkersManager", marketWorkersManager);
        v("converterPosition", converterPosition);
        v("converterLockZoneIndication", converterLockZoneIndication);
        v("fishIntoConverterExtractor", fishIntoConverterExtractor);
        v("converterUpgradePoint", converterUpgradePoint);
        v("converterLockedByXpIndicator", converterLockedByXpIndicator);
        v("marketWorkersUpgradePoint", marketWorkersUpgradePoint);
        v("customersSpawner", customersSpawner);
        v("counter", counter);
        v("stalls", stalls);
    }

private:
    void OnConverterUpgraded();
    // The camera has arrived at the machine: the old one goes, the new stage's comes in with
    // the cans the old one had made.
    void ReplaceConverter();
    void DestroyConverter();
    void UnsubscribeConverterUpgrade();
    void StopConverterTweens();
    void SetConverterZoneActive(bool active);
    void SetStallZonesActive(std::size_t fromSlot, bool active);
    void SetCounterAreaActive(bool active);
    void HideLockSign();
    // The dock's fish, or None before the dock has one.
    ResourceType DockFish() const;
    ResourceType CanType() const;

    engine::Ref<PierBehavior> pier;
    UpgradeType marketWorkersUpgradeType = UpgradeType::None;
    UpgradeType converterUpgradeType = UpgradeType::None;
    LockedByXPItem converterPartLockedByXPType = LockedByXPItem::None;
    // Upgrade assets live for the whole run; the weak handle guards the subscription.
    PierWorkersUpdate* marketWorkersUpgrade = nullptr;
    ConverterUpgrade* converterUpgrade = nullptr;
    std::weak_ptr<BaseUpgrade> converterUpgradeLife;
    SimpleCallback::Handle converterUpgradedHandle = 0;
    engine::Ref<ConverterBehavior> converter;
    engine::Ref<ResourcePileExtractorBehavior> converterPileExtractor;
    bool isDockOpened = false;
    bool isConverterUnlocked = false;
    // Resource records outlive the level.
    const ResourceData* convertedResource = nullptr;
    std::vector<std::shared_ptr<TweenCase>> converterTweens;
};

}  // namespace Brightwell::HarborFalcon
