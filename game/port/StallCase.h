#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumNames.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/progression/IntVariable.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class MarketPlaceBehavior;
class ResourceData;
class StallBehavior;
class StallUpgrade;
class UpgradePurchaseZoneBehavior;

// One stall place of the fish market: what it sells, its upgrade and level lock, the market's
// drop-off zone and purchase zone that belong to it, and the stall object of the upgrade's
// current stage. A bought stage replaces the object and the stock moves over.
//
// A plain record in the market's list. Copies carry the authored part and the spawned stall,
// never the upgrade subscription; a move hands the subscription over, so the list may grow.
class StallCase {
public:
    enum class StallType : std::int32_t { RawFish = 0, FishCan = 1 };

    // The upgraded stall's text stands this high above it; customers look for new spots a
    // moment after the new stall is in.
    static constexpr float UPGRADE_TEXT_HEIGHT = 6.0f;
    static constexpr float MARKET_UPDATE_DELAY = 0.25f;

    // A bought stage's floating text comes from IPortFloatingTexts.
    // Tests: no texts answered.
    static void ResetState();

    // Authored, in declaration order.
    StallType stallType = StallType::RawFish;
    LockedByXPItem lockedByXPItem = LockedByXPItem::None;
    std::string stallUpgBaseName;
    std::int32_t stallNumber = 1;
    engine::AssetRef<IntVariable> fishCansSoldVariable;
    engine::Ref<engine::Transform> stallPosition;
    engine::Ref<EntityStorageExtractorBehavior> productIntoStallExtractor;
    engine::Ref<UpgradePurchaseZoneBehavior> stallUpgradePoint;
    engine::Ref<LockedByXPIndicatorCanvas> secondContainerLockedByXPIndicator;  // authored, unused

    StallCase() = default;
    StallCase(const StallCase& other);
    StallCase& operator=(const StallCase& other);
    StallCase(StallCase&& other) noexcept;
    StallCase& operator=(StallCase&& other) noexcept;
    ~StallCase();

    // From the market's set-up: resolves the upgrade, listens to its purchases and arms the
    // purchase zone. No stall object exists yet; the market spawns it.
    void Init(MarketPlaceBehavior* marketplace);
    // Builds the current stage's stall (animated when it replaces one, whose stock it takes).
    void SpawnStall();
    // The stall re-reads its goods: the market's can for a can stall, the dock's fish for the
    // raw-fish stall.
    void UpdateResource();

    StallType Type() const { return stallType; }
    engine::Transform* StallPosition() const { return stallPosition.Get(); }
    EntityStorageExtractorBehavior* ProductIntoStallExtractor() const { return productIntoStallExtractor.Get(); }
    UpgradePurchaseZoneBehavior* StallUpgradePoint() const;
    UpgradeType StallUpgradeType() const { return stallUpgradeType; }
    HarborFalcon::StallUpgrade* StallUpgrade() const { return stallUpgrade; }
    StallBehavior* Stall() const { return stall.Get(); }
    MarketPlaceBehavior* Marketplace() const { return marketplace.Get(); }
    LockedByXPItem LockedItem() const { return lockedByXPItem; }

    template <class V>
    void Fields(V& v) {
        v("stallType", stallType);
        v("lockedByXPItem", lockedByXPItem);
        v("stallUpgBaseName", stallUpgBaseName);
        v("stallNumber", stallNumber);
        v("fishCansSoldVariable", fishCansSoldVariable);
        v("stallPosition", stallPosition);
        v("productIntoStallExtractor", productIntoStallExtractor);
        v("stallUpgradePoint", stallUpgradePoint);
        v("secondContainerLockedByXPIndicator", secondContainerLockedByXPIndicator);
    }

private:
    void CopyFrom(const StallCase& other);
    void Unsubscribe();
    // The slot of the market whose upgrade is `type` (the handler finds its slot again, as the
    // market's list may have moved since the subscription).
    static StallCase* FindSlot(MarketPlaceBehavior* market, UpgradeType type);
    void OnStallUpgraded();
    // The goods of this slot now; null before the market knows them.
    const ResourceData* Goods() const;

    UpgradeType stallUpgradeType = UpgradeType::None;
    // Upgrade assets live for the whole run; the weak handle guards the subscription.
    HarborFalcon::StallUpgrade* stallUpgrade = nullptr;
    std::weak_ptr<BaseUpgrade> upgradeLife;
    SimpleCallback::Handle upgradedHandle = 0;
    engine::Ref<StallBehavior> stall;
    engine::Ref<MarketPlaceBehavior> marketplace;
    std::shared_ptr<TweenCase> marketUpdateCase;
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::StallCase::StallType,
                  {Brightwell::HarborFalcon::StallCase::StallType::RawFish, "RawFish"},
                  {Brightwell::HarborFalcon::StallCase::StallType::FishCan, "FishCan"})
