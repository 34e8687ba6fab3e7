#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/Callbacks.h"
#include "framework/core/DuoInt.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/ResourceIndicator.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/ResourceType.h"
#include "game/economy/StorageBehavior.h"
#include "game/progression/IXPLockable.h"
#include "game/progression/IntVariable.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "game/progression/LockedByXPItem.h"

namespace Brightwell::HarborFalcon {

class CustomerBehavior;
class MarketCustomerBehavior;
class MarketPlaceBehavior;
class ResourceData;
class UpgradePurchaseZoneBehavior;

// One place where a market customer stands while it is served; the stall owns its spots and
// hands them out.
struct MarketCustomerPositionData {
    engine::Ref<engine::Transform> customerPosition;
    bool isOcupied = false;

    // The spot's world position (the origin without a transform).
    engine::Vector3 CustomerPosition() const;

    template <class V>
    void Fields(V& v) {
        v("customerPosition", customerPosition);
        v("isOcupied", isOcupied);
    }
};

// A market stall: a pile of goods that the player and the traders fill through the slot's
// drop-off zone, and that customers standing at its spots take their orders from through its
// own pick-up zone. It comes from the template of its slot's current upgrade stage; a level
// lock may keep it shut (no drop-off zone, no visuals) until the level opens it.
class StallBehavior final : public engine::Component, public IXPLockable {
public:
    // The stall grows in when a bought stage replaces it, and only then takes deliveries.
    static constexpr float SPAWN_SCALE_TIME = 0.2f;
    // Its lock opens with a push: out past full size, then back.
    static constexpr float UNLOCK_PUSH_SCALE = 1.2f;
    static constexpr float UNLOCK_PUSH_TIME = 0.4f;
    static constexpr float UNLOCK_SETTLE_TIME = 0.1f;
    static constexpr float SHOW_TIME = 0.3f;
    // A released position frees a spot only when it is this close (squared) to the spot.
    static constexpr float SAME_POSITION_SQR = 1e-10f;

    // Authored, in declaration order.
    engine::Ref<StorageBehavior> storage;
    engine::Ref<engine::GameObject> visuals;
    engine::Ref<engine::ParticleSystem> spawnParticle;
    engine::Ref<engine::Transform> stallHolder;
    engine::Ref<ResourcePileExtractorBehavior> marketCustomerExtractor;
    engine::Ref<engine::Transform> extractorPosition;
    engine::Ref<engine::Transform> upgradePosition;
    engine::Ref<ResourceIndicator> indicator;
    DuoInt minMaxOrderSize{1, 10};
    std::vector<MarketCustomerPositionData> customerPositions;
    engine::Ref<LockedByXPIndicatorCanvas> lockedByXPIndicator;  // optional
    bool overrideRequiredResource = false;
    ResourceType devRequiredResource = ResourceType::None;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // From the slot: takes the slot's zones and lock, puts them at this stall, and opens or
    // locks the stall. Animated (a replacement): particles and a scale-in, and the drop-off
    // zone feeds the stall only once it is in.
    void Init(EntityStorageExtractorBehavior* dropOffZone, UpgradePurchaseZoneBehavior* purchaseZone,
              MarketPlaceBehavior* marketplace, const ResourceData* goods, LockedByXPItem lockItem, bool animated);
    // The stall sells these goods now: the badge takes their icon, and items already here are
    // replaced by as many of the new goods.
    void InitResource(const ResourceData* goods);
    // The goods type alone (the development override wins), for the stall and its storage.
    void SetRequiredResource(ResourceType type);
    void SwapResources(ResourceType newType, ResourceType previousType);
    // `count` new items of the goods at once (what a replaced stall held), at most the room.
    void FillStorage(std::int32_t count);
    void Clear();

    // A free spot, now taken; when every spot is taken, the first of the shuffled list, which
    // stays as it is. The origin when the stall has no spots.
    engine::Vector3 GetCustomerPosition();
    std::int32_t GetAmountOfOcupiedPositions() const;
    // Frees the first taken spot at that position; nothing when none is there.
    void OnPositionReleased(engine::Vector3 position);
    void BanCustomerFromMarketExtractor(CustomerBehavior* customer);
    void UnbanCustomerFromMarketExtractor(CustomerBehavior* customer);
    // The customer pick-up zone counts what it hands out into the counter.
    void SetVariableToExtractor(engine::AssetRef<IntVariable> counter);
    // The queue-line spawner's hand-over to the counter line; false while the line is full.
    bool OnCustomerTookFish(MarketCustomerBehavior* customer);

    // IXPLockable: the level opened the stall.
    void OnObjectUnlocked(LockedByXPItem item) override;
    void Show();
    void Hide();

    ResourcePileExtractorBehavior* MarketCustomerExtractor() const { return marketCustomerExtractor.Get(); }
    const DuoInt& MinMaxOrderSize() const { return minMaxOrderSize; }
    std::int32_t StorageCount() const;
    std::int32_t StorageCapacity() const;
    // The badge's icon now.
    std::string Icon() const;
    ResourceType RequiredResource() const { return requiredResource; }
    // Where the stall stands (its holder, else itself).
    engine::Vector3 StallPosition() const;
    bool OverrideRequiredResource() const { return overrideRequiredResource; }
    ResourceType DevRequiredResource() const { return devRequiredResource; }
    bool IsUnlocked() const { return isUnlocked; }
    MarketPlaceBehavior* Marketplace() const { return marketplace.Get(); }
    EntityStorageExtractorBehavior* ProductIntoStallExtractor() const { return productIntoStallExtractor.Get(); }
    UpgradePurchaseZoneBehavior* UpgradePoint() const { return upgradePoint.Get(); }
    LockedByXPItem LockedType() const { return lockedType; }
    // The drop-off zone feeds this stall (false during a replacement's scale-in).
    bool IsReceiving() const;

    template <class V>
    void Fields(V& v) {
        v("storage", storage);
        v("visuals", visuals);
        v("spawnParticle", spawnParticle);
        v("stallHolder", stallHolder);
        v("marketCustomerExtractor", marketCustomerExtractor);
        v("extractorPosition", extractorPosition);
        v("upgradePosition", upgradePosition);
        v("indicator", indicator);
        v("minMaxOrderSize", minMaxOrderSize);
        v("customerPositions", customerPositions);
        v("lockedByXPIndicator", lockedByXPIndicator);
        v("overrideRequiredResource", overrideRequiredResource);
        v("devRequiredResource", devRequiredResource);
    }

private:
    void PlaceZones();
    void SubscribeStorage();
    void UnsubscribeStorage();
    void UpdateBadge();
    void ApplyLock();
    void OnLevelIncreased();
    void StopListeningToLevels();
    void SetOpen(bool open);
    void MakeStorageTheDestination();
    static void Kill(std::shared_ptr<TweenCase>& tween);

    ResourceType requiredResource = ResourceType::None;
    bool isUnlocked = false;
    engine::Ref<MarketPlaceBehavior> marketplace;
    engine::Ref<EntityStorageExtractorBehavior> productIntoStallExtractor;
    engine::Ref<UpgradePurchaseZoneBehavior> upgradePoint;
    LockedByXPItem lockedType = LockedByXPItem::None;
    const ResourceData* goods = nullptr;  // resource records outlive the level

    engine::Ref<AbstractStorage> subscribedStorage;
    SimpleIntCallback::Handle countHandle = 0;
    SimpleCallback::Handle levelHandle = 0;
    engine::Vector3 visualsScale = engine::Vector3::One();
    bool visualsScaleKnown = false;
    std::shared_ptr<TweenCase> holderCase;
    std::shared_ptr<TweenCase> visualsCase;
};

}  // namespace Brightwell::HarborFalcon
