/*
 * Ties one stall place to its upgrade: finds the upgrade by name, listens for its purchases and
 * builds the stall object of the current stage. Init has to run first, because SpawnStall takes
 * both the market and the upgrade from it. A purchase arrives through the upgrade's callback,
 * which looks the slot up in the market's list; the slot then swaps its stall, shows a text and, a
 * moment later, tells the customer spawner. The copy and move members keep the subscription with
 * one slot at a time.
 */
#include "game/port/StallCase.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Tween.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/economy/ResourceData.h"
#include "game/port/HarborBehavior.h"
#include "game/port/IPortFloatingTexts.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/StallBehavior.h"
#include "game/port/StallUpgrade.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/UpgradesController.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

void StallCase::ResetState() { Collaborator<IPortFloatingTexts>::Register(nullptr); }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("StallCase", &StallCase::ResetState, engine::ProcessState::Services);
}  // namespace

// --- Copies and moves ------------------------------------------------------------------------

StallCase::StallCase(const StallCase& other) { CopyFrom(other); }

StallCase& StallCase::operator=(const StallCase& other) {
    if (this != &other) {
        Unsubscribe();
        CopyFrom(other);
    }
    return *this;
}

// CopyFrom leaves the subscription out, so it is taken over by hand. The source's handle becomes
// 0, and its destructor then has nothing to remove. Being noexcept lets std::vector move slots
// when it grows; otherwise it would copy them, and copies do not listen.
StallCase::StallCase(StallCase&& other) noexcept {
    CopyFrom(other);
    upgradeLife = std::move(other.upgradeLife);
    upgradedHandle = std::exchange(other.upgradedHandle, 0);
    marketUpdateCase = std::move(other.marketUpdateCase);
}

StallCase& StallCase::operator=(StallCase&& other) noexcept {
    if (this != &other) {
        // The target's own handler goes first; once its handle is overwritten, nothing could
        // remove it any more.
        Unsubscribe();
        CopyFrom(other);
        upgradeLife = std::move(other.upgradeLife);
        upgradedHandle = std::exchange(other.upgradedHandle, 0);
        marketUpdateCase = std::move(other.marketUpdateCase);
    }
    return *this;
}

StallCase::~StallCase() { Unsubscribe(); }

// Shared by the copy and move members. It skips upgradeLife, upgradedHandle and marketUpdateCase,
// which only the moves transfer. A new field has to be added here, or copies and moves lose it.
void StallCase::CopyFrom(const StallCase& other) {
    stallType = other.stallType;
    lockedByXPItem = other.lockedByXPItem;
    stallUpgBaseName = other.stallUpgBaseName;
    stallNumber = other.stallNumber;
    fishCansSoldVariable = other.fishCansSoldVariable;
    stallPosition = other.stallPosition;
    productIntoStallExtractor = other.productIntoStallExtractor;
    stallUpgradePoint = other.stallUpgradePoint;
    secondContainerLockedByXPIndicator = other.secondContainerLockedByXPIndicator;
    stallUpgradeType = other.stallUpgradeType;
    stallUpgrade = other.stallUpgrade;
    stall = other.stall;
    marketplace = other.marketplace;
}

// Handle 0 means not subscribed. If the upgrade is already gone, the lock fails and the handle is
// just forgotten; a second call does nothing.
void StallCase::Unsubscribe() {
    if (auto upgrade = upgradeLife.lock(); upgrade && upgradedHandle) upgrade->OnUpgraded.Remove(upgradedHandle);
    upgradedHandle = 0;
    upgradeLife.reset();
}

UpgradePurchaseZoneBehavior* StallCase::StallUpgradePoint() const { return stallUpgradePoint.Get(); }

// --- Set-up ----------------------------------------------------------------------------------

void StallCase::Init(MarketPlaceBehavior* market) {
    marketplace = market;
    if (!market) {
        engine::Log::Error("[Stall]: A stall place was set up without its market");
        return;
    }
    // A name that is no upgrade of this world throws: the port reports it.
    stallUpgradeType = HarborBehavior::GetUpgradeByName(stallUpgBaseName, LevelController::LevelNumber(),
                                                        market->DockNumber(), stallNumber);
    // Comes before the new handle is stored, so a repeated Init leaves one handler, not two. When
    // the name lookup above throws, an earlier subscription stays as it was.
    Unsubscribe();
    BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(stallUpgradeType);
    // Null both for no upgrade and for one of another kind; only the second is reported here.
    // Either way the slot has no stage, and SpawnStall ends with its own error.
    stallUpgrade = dynamic_cast<HarborFalcon::StallUpgrade*>(upgrade);
    if (upgrade && !stallUpgrade)
        engine::Log::ErrorF("[Stall]: Upgrade {} is no stall upgrade; the place gets no stall",
                            engine::EnumToString(stallUpgradeType));
    if (stallUpgrade) {
        upgradeLife = UpgradesController::LifeOf(stallUpgrade);
        engine::Ref<MarketPlaceBehavior> marketRef(market);
        const UpgradeType type = stallUpgradeType;
        // When the market reference gives null or no slot matches, FindSlot returns null and the
        // purchase is passed over.
        upgradedHandle = stallUpgrade->OnUpgraded.Add([marketRef, type] {
            if (StallCase* slot = FindSlot(marketRef.Get(), type)) slot->OnStallUpgraded();
        });
    }
    if (UpgradePurchaseZoneBehavior* zone = stallUpgradePoint.Get()) zone->Initialise(stallUpgradeType);
}

// The first match wins, so the slots of one market need different upgrades; with a shared one,
// both handlers would reach the first slot.
StallCase* StallCase::FindSlot(MarketPlaceBehavior* market, UpgradeType type) {
    if (!market) return nullptr;
    for (StallCase& slot : market->Stalls())
        if (slot.stallUpgradeType == type) return &slot;
    return nullptr;
}

const ResourceData* StallCase::Goods() const {
    const MarketPlaceBehavior* market = marketplace.Get();
    if (!market) return nullptr;
    if (stallType == StallType::FishCan) return market->ConvertedResource();
    const PierBehavior* pier = market->Pier();
    return pier ? pier->BaseResource() : nullptr;
}

// --- The stall object ------------------------------------------------------------------------

void StallCase::SpawnStall() {
    MarketPlaceBehavior* market = marketplace.Get();
    if (!market) {
        engine::Log::Error("[Stall]: A stall place has no market to build its stall in");
        return;
    }
    std::int32_t carried = 0;
    const bool animated = stall.Get() != nullptr;
    if (StallBehavior* old = stall.Get()) {
        // The count has to be read before Clear empties the stall. With 7 items here, the new
        // stall is asked to take 7 at the end, once Init has given it its goods.
        carried = old->StorageCount();
        old->Clear();
        stall = nullptr;
        market->DestroyObject(old->GetGameObject());
    }

    const StallUpgradeStage* stage = stallUpgrade ? stallUpgrade->GetCurrentStage() : nullptr;
    if (!stage || !stage->Prefab()) {
        engine::Log::ErrorF("[Stall]: {} has no stall template for {}", market->GetGameObject()->Name(),
                            engine::EnumToString(stallUpgradeType));
        return;
    }
    engine::GameObject* spawned = market->Instantiate(stage->Prefab());
    if (!spawned) return;
    auto* fresh = spawned->GetComponentInChildren<StallBehavior>(true);
    if (!fresh) {
        engine::Log::ErrorF("[Stall]: The template {} has no StallBehavior", stage->Prefab().Path());
        market->DestroyObject(spawned);
        return;
    }
    engine::Transform* t = spawned->GetTransform();
    if (t->Parent() != market->GetTransform()) t->SetParent(market->GetTransform(), true);
    // Placed before Init, which puts the slot's zones at this stall and so needs its final
    // position.
    if (const engine::Transform* at = stallPosition.Get()) t->SetPositionAndRotation(at->Position(), at->Rotation());
    stall = fresh;

    if (stallType == StallType::FishCan) {
        if (IntVariable* sold = fishCansSoldVariable.Get()) sold->BindIfUnbound();
        fresh->SetVariableToExtractor(fishCansSoldVariable);
    }
    fresh->Init(productIntoStallExtractor.Get(), stallUpgradePoint.Get(), market, Goods(), lockedByXPItem, animated);
    if (carried > 0) fresh->FillStorage(carried);
}

void StallCase::UpdateResource() {
    if (StallBehavior* s = stall.Get()) s->InitResource(Goods());
}

void StallCase::OnStallUpgraded() {
    if (!stallUpgrade) return;
    AnalyticsController::OnMarketUpgraded(stallUpgradeType, stallUpgrade->UpgradeLevel());
    // The text below takes its position from the new stall, so the stall is built first. If none
    // stands afterwards, the market's position serves instead; with y at 2, the text appears at 8.
    SpawnStall();
    MarketPlaceBehavior* market = marketplace.Get();
    if (!market) return;
    if (IPortFloatingTexts* texts = Collaborator<IPortFloatingTexts>::Get()) {
        const StallBehavior* s = stall.Get();
        const engine::Vector3 at = s ? s->StallPosition() : market->GetTransform()->Position();
        texts->SpawnStallUpgradeText(*stallUpgrade, at + engine::Vector3{0, UPGRADE_TEXT_HEIGHT, 0});
    }
    // A further purchase restarts the wait: buying at 0 s and again at 0.1 s gives one call at
    // 0.35 s. The 0.25 s delay also outlasts the new stall's 0.2 s scale-in.
    if (marketUpdateCase && marketUpdateCase->isActive) marketUpdateCase->Kill();
    engine::Ref<MarketPlaceBehavior> marketRef(market);
    marketUpdateCase = Tween::DelayedCall(MARKET_UPDATE_DELAY, [marketRef] {
        MarketPlaceBehavior* place = marketRef.Get();
        if (MarketCustomersSpawner* spawner = place ? place->Spawner() : nullptr) spawner->OnMarketUpdated();
    });
}

}  // namespace Brightwell::HarborFalcon
