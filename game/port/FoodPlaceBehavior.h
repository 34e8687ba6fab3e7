#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/FoodPlaceCustomersSpawner.h"
#include "game/characters/GameplayLayerBehavior.h"
#include "game/characters/WorkersManager.h"
#include "game/characters/WorkersUpgrade.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ResourceType.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class ChefBarBehavior;
class ChefConverterBehavior;
class ConverterUpgrade;
class FoodPlaceUpgrade;
class PierBehavior;

// The food place beside the third dock: the fillet station cuts the dock's fish into fillets,
// the chef bar makes the venue's dish of them, waiters carry fillets to the bar and dishes to
// the tables, and guests eat and pay into the venue's money stack. Both stations come from
// their upgrades' current stages and are replaced, contents and all, on each purchase.
class FoodPlaceBehavior final : public GameplayLayerBehavior {
public:
    // Location kinds, formatted with the world, the dock number and 1 (the table lock with 2).
    static constexpr const char* WORKERS_UPGRADE_KIND = "FoodPlaceWorkers";
    static constexpr const char* CONVERTER_UPGRADE_KIND = "FoodPlaceConverter";
    static constexpr const char* CHEF_BAR_UPGRADE_KIND = "FoodPlace";
    static constexpr const char* TABLE_LOCK_KIND = "FoodPlaceTable";
    static constexpr std::int32_t TABLE_LOCK_NUMBER = 2;
    static constexpr std::int32_t THIRD_DOCK_TUTORIAL_ID = 3;

    static constexpr float STATION_FOCUS_TIME = 2.0f;
    static constexpr float STORAGE_TEXT_DELAY = 0.8f;
    static constexpr engine::Vector3 CHEF_BAR_TEXT_OFFSET{-2.0f, 4.5f, 1.0f};
    static constexpr engine::Vector3 CHEF_BAR_STORAGE_TEXT_OFFSET{-2.0f, 3.5f, 1.0f};
    static constexpr engine::Vector3 CONVERTER_TEXT_OFFSET{0.0f, 9.5f, 0.0f};
    static constexpr engine::Vector3 CONVERTER_STORAGE_TEXT_OFFSET{0.0f, 8.5f, 0.0f};
    static constexpr float CHEF_WALK_TIME = 2.0f;

    // The two floating texts of a station stage (speed, then room).
    enum class UpgradeText { ChefSpeed, ChefStorage };

    // Authored, in declaration order.
    engine::Ref<WorkersManager> foodPlaceWorkersManager;
    engine::Ref<UpgradePurchaseZoneBehavior> foodPlaceWorkersUpgradePoint;
    engine::Ref<engine::Transform> chefBarPosition;
    engine::Ref<EntityStorageExtractorBehavior> ingredientsExtractor;
    engine::Ref<UpgradePurchaseZoneBehavior> chefBarUpgradePoint;
    engine::Ref<engine::Transform> converterPosition;
    engine::Ref<EntityStorageExtractorBehavior> intoConverterExtractor;
    engine::Ref<UpgradePurchaseZoneBehavior> converterUpgradePoint;
    engine::Ref<FoodPlaceCustomersSpawner> customersSpawner;
    engine::Ref<engine::GameObject> chefPreview;
    engine::Ref<engine::Animator> chefPreviewAnimator;
    engine::Ref<engine::Transform> startPosition;
    engine::Ref<engine::Transform> targetPosition;
    engine::Ref<engine::Transform> cameraTargetPosition;

    // The developer key P plays the chef preview.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // GameplayLayerBehavior: the waiters' questions.
    void RemoveWorkerFromPileExtractor(WorkerBehavior* worker) override;
    bool IsInsideTurningZone(engine::Vector3) override { return true; }
    engine::Vector3 GetRandomTurningPoint() override { return engine::Vector3::Zero(); }
    EntityStorageExtractorBehavior* GetBestTargetExtractor(WorkerBehavior* worker) override;
    bool HasAvailableExtractor(WorkerBehavior* worker) override;
    std::int32_t GetTargetRequirementLimit(WorkerBehavior* worker) override;
    ResourcePileExtractorBehavior* GetSourcePileExtractor(WorkerBehavior* worker) override;
    UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() override;
    std::int32_t GetTheMostExpenciveUpgradePrice() override;

    // From the food-place dock's Init: closed (nothing spawned) or open (stations at once).
    void Init(const PierData* data, PierBehavior* pier, const ResourceData* dish, bool opened);
    void InitUpgrades();
    // The end of the dock's opening animation.
    void OnOpened();
    void ActivateInteractables();
    void SpawnChefBar();
    void SpawnConverter();
    // The dock's fish changed: the venue serves the dish of the new fish.
    void UpdateResource(const ResourceData* dish);
    void SwapResources(ResourceType newType, ResourceType previousType);
    // The navigation mesh includes the venue: waiters and guests come.
    void EnableNavMeshComponents();
    // The chef walks in (the third-dock tutorial's preview).
    void PlayChefAnimation();
    void DisableChefPreview();
    void StartCoffeeEffect();
    void CompleteCoffeeEffect();
    // The dock's worker rush: both stations work at rush speed until it stops.
    void OnWorkersRushActivated();
    void OnWorkersRushStopped();

    PierBehavior* Pier() const { return pier.Get(); }
    ChefBarBehavior* ChefBar() const { return chefBar.Get(); }
    ChefConverterBehavior* Converter() const { return converter.Get(); }
    ResourcePileExtractorBehavior* ReadyDishSourceExtractor() const { return readyDishSourceExtractor.Get(); }
    ResourcePileExtractorBehavior* ReadyIngredientsSourceExtractor() const {
        return readyIngredientsSourceExtractor.Get();
    }
    PierWorkersUpdate* FoodPlaceWorkersUpgrade() const { return foodPlaceWorkersUpgrade; }
    ConverterUpgrade* ConverterUpgrd() const { return converterUpgrade; }
    FoodPlaceUpgrade* ChefBarUpgrade() const { return chefBarUpgrade; }
    const ResourceData* DishResource() const { return dishResource; }
    ResourceType DishType() const { return dishResource ? dishResource->Type() : ResourceType::None; }
    UpgradeType WorkersUpgradeType() const { return workersUpgradeType; }
    UpgradeType ConverterUpgradeType() const { return converterUpgradeType; }
    UpgradeType ChefBarUpgradeType() const { return chefBarUpgradeType; }
    LockedByXPItem TableLockedByXPType() const { return tableLock; }
    bool IsOpened() const { return isOpened; }
    WorkersManager* FoodPlaceWorkersManager() const { return foodPlaceWorkersManager.Get(); }
    UpgradePurchaseZoneBehavior* FoodPlaceWorkersUpgradePoint() const { return foodPlaceWorkersUpgradePoint.Get(); }
    UpgradePurchaseZoneBehavior* ChefBarUpgradePoint() const { return chefBarUpgradePoint.Get(); }
    UpgradePurchaseZoneBehavior* ConverterUpgradePoint() const { return converterUpgradePoint.Get(); }
    EntityStorageExtractorBehavior* IngredientsExtractor() const { return ingredientsExtractor.Get(); }
    EntityStorageExtractorBehavior* IntoConverterExtractor() const { return intoConverterExtractor.Get(); }
    FoodPlaceCustomersSpawner* Spawner() const { return customersSpawner.Get(); }
    engine::Vector3 ChefPreviewCameraTargetPos() const;

    template <class V>
    void Fields(V& v) {
        GameplayLayerBehavior::Fields(v);
        v("foodPlaceWorkersManager", foodPlaceWorkersManager);
        v("foodPlaceWorkersUpgradePoint", foodPlaceWorkersUpgradePoint);
        v("chefBarPosition", chefBarPosition);
        v("ingredientsExtractor", ingredientsExtractor);
        v("chefBarUpgradePoint", chefBarUpgradePoint);
        v("converterPosition", converterPosition);
        v("intoConverterExtractor", intoConverterExtractor);
        v("converterUpgradePoint", converterUpgradePoint);
        v("customersSpawner", customersSpawner);
        v("chefPreview", chefPreview);
        v("chefPreviewAnimator", chefPreviewAnimator);
        v("startPosition", startPosition);
        v("targetPosition", targetPosition);
        v("cameraTargetPosition", cameraTargetPosition);
    }

private:
    enum class Station { ChefBar, Converter };

    void OnStationUpgraded(Station station);
    // The camera has arrived: the old station goes and the new stage's comes in with the old
    // one's fillets, fish and dishes.
    void ReplaceStation(Station station);
    void DestroyStation(engine::Component* station);
    void ApplyRush(bool active);
    void Unsubscribe();
    void StopTweens();
    // The dock's fish, or None before the dock has one.
    ResourceType DockFish() const;
    engine::GameObject* SpawnStationObject(const engine::TemplateRef& source, engine::Transform* at);

    engine::Ref<PierBehavior> pier;
    engine::Ref<ChefBarBehavior> chefBar;
    engine::Ref<ChefConverterBehavior> converter;
    engine::Ref<ResourcePileExtractorBehavior> readyDishSourceExtractor;
    engine::Ref<ResourcePileExtractorBehavior> readyIngredientsSourceExtractor;
    UpgradeType workersUpgradeType = UpgradeType::None;
    UpgradeType converterUpgradeType = UpgradeType::None;
    UpgradeType chefBarUpgradeType = UpgradeType::None;
    LockedByXPItem tableLock = LockedByXPItem::None;
    // Upgrade assets live for the whole run; the weak handles guard the subscriptions.
    PierWorkersUpdate* foodPlaceWorkersUpgrade = nullptr;
    ConverterUpgrade* converterUpgrade = nullptr;
    FoodPlaceUpgrade* chefBarUpgrade = nullptr;
    std::weak_ptr<BaseUpgrade> converterUpgradeLife;
    std::weak_ptr<BaseUpgrade> chefBarUpgradeLife;
    SimpleCallback::Handle converterUpgradedHandle = 0;
    SimpleCallback::Handle chefBarUpgradedHandle = 0;
    const ResourceData* dishResource = nullptr;  // resource records outlive the level
    bool isOpened = false;
    bool rushActive = false;
    std::vector<std::shared_ptr<TweenCase>> tweens;
};

}  // namespace Brightwell::HarborFalcon
