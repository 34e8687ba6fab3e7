/*
 * Runs one market stall: goods come in through a drop-off zone and lie in the storage while a
 * badge follows their count. Init connects everything: it places the zones, subscribes to the
 * storage, grows the stall in if asked, sets the goods and applies the level lock last. A locked
 * stall has its zone and visuals off until OnObjectUnlocked opens it. Customers take a spot
 * through GetCustomerPosition, give it back by its position and join the market's counter line
 * once they have their fish. Event handles and tweens are kept so that they can be dropped in
 * time.
 */
#include "game/port/StallBehavior.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/CoreExtensions.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/CustomerBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/port/MarketCounterBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {

engine::Vector3 MarketCustomerPositionData::CustomerPosition() const {
    const engine::Transform* t = customerPosition.Get();
    // A spot without a transform answers the world origin, so zero can mean a missing reference.
    return t ? t->Position() : engine::Vector3::Zero();
}

void StallBehavior::Kill(std::shared_ptr<TweenCase>& tween) {
    // Only an active tween is stopped, but the pointer is cleared either way, so calling this
    // twice does no harm.
    if (tween && tween->isActive) tween->Kill();
    tween = nullptr;
}

// --- Lifecycle -------------------------------------------------------------------------------

// A market hidden and shown again keeps its badge counting.
void StallBehavior::OnEnable() {
    // The market is set by Init, so an enable that comes before it subscribes to nothing.
    if (marketplace) SubscribeStorage();
}

// Only the storage is let go. The level listener stays, so a stall that is merely disabled still
// hears of new levels.
void StallBehavior::OnDisable() { UnsubscribeStorage(); }

void StallBehavior::OnDestroy() {
    UnsubscribeStorage();
    // The level event is not the stall's own and would keep the callback after the stall is gone.
    StopListeningToLevels();
    Kill(holderCase);
    Kill(visualsCase);
}

void StallBehavior::SubscribeStorage() {
    // Dropping the old listener first keeps repeated calls, such as Init after an enable, to a
    // single one.
    UnsubscribeStorage();
    StorageBehavior* pile = storage.Get();
    if (!pile) return;
    // The callback holds a reference it can test and not a bare pointer, so a late event does
    // nothing once the stall is destroyed.
    engine::Ref<StallBehavior> self(this);
    countHandle = pile->OnCountChanged.Add([self](int) {
        if (StallBehavior* stall = self.Get()) stall->UpdateBadge();
    });
    // Remembered apart from the storage field, so the handle is removed from the pile it came from
    // even if that field has changed.
    subscribedStorage = pile;
}

void StallBehavior::UnsubscribeStorage() {
    if (AbstractStorage* pile = subscribedStorage.Get(); pile && countHandle) pile->OnCountChanged.Remove(countHandle);
    countHandle = 0;
    subscribedStorage = nullptr;
}

void StallBehavior::StopListeningToLevels() {
    if (levelHandle) ExperienceController::OnLevelIncreased.Remove(levelHandle);
    levelHandle = 0;
}

// --- Set-up ----------------------------------------------------------------------------------

void StallBehavior::Init(EntityStorageExtractorBehavior* dropOffZone, UpgradePurchaseZoneBehavior* purchaseZone,
                         MarketPlaceBehavior* market, const ResourceData* goodsData, LockedByXPItem lockItem,
                         bool animated) {
    marketplace = market;
    productIntoStallExtractor = dropOffZone;
    upgradePoint = purchaseZone;
    lockedType = lockItem;
    if (!storage) engine::Log::ErrorF("[Stall]: {} has no storage; it can hold nothing", GetGameObject()->Name());
    PlaceZones();

    SubscribeStorage();

    // An earlier growth may still be running when Init comes again; its completion must not hand
    // over the storage on behalf of this one.
    Kill(holderCase);
    if (animated) {
        if (engine::ParticleSystem* particle = spawnParticle.Get()) particle->Play();
        // Until the stall has grown in, the zone has nowhere to put items and takes none.
        if (dropOffZone)
            dropOffZone->SetDestinationStorages(std::make_shared<EntityStorageExtractorBehavior::StorageList>());
        engine::Ref<StallBehavior> self(this);
        if (engine::Transform* holder = stallHolder.Get()) {
            // The growth runs from 0 to 1, whatever scale the holder had before.
            holder->SetLocalScale(engine::Vector3::Zero());
            holderCase = TweenExtensions::DOScale(holder, 1.0f, SPAWN_SCALE_TIME)
                             ->SetEasing(Ease::Type::SineOut)
                             ->OnComplete([self] {
                                 if (StallBehavior* stall = self.Get()) stall->MakeStorageTheDestination();
                             });
        } else {
            // With no holder there is no tween to call back, so the zone takes goods at once.
            MakeStorageTheDestination();
        }
    } else {
        MakeStorageTheDestination();
    }

    if (ResourceIndicator* badge = indicator.Get())
        badge->Init(StorageCapacity(), goodsData ? goodsData->MinimalisticIcon() : std::string(),
                    goodsData ? goodsData->MinimalisticIconColor() : engine::Color::White());
    InitResource(goodsData);
    // Follows InitResource, which may have emptied and refilled the pile.
    UpdateBadge();

    // Comes last because it may switch off the zone and hide the badge that the steps above set
    // up.
    ApplyLock();
}

void StallBehavior::PlaceZones() {
    if (UpgradePurchaseZoneBehavior* zone = upgradePoint.Get(); zone && upgradePosition)
        zone->Reposition(upgradePosition->Position());
    EntityStorageExtractorBehavior* zone = productIntoStallExtractor.Get();
    const engine::Transform* place = extractorPosition.Get();
    if (!zone || !place) return;
    zone->GetTransform()->SetPosition(place->Position());
    // The marker's box, when it has one, gives the zone its size and centre; otherwise the zone
    // keeps its own collider.
    if (const auto* box = place->GetGameObject()->GetComponent<engine::BoxCollider>())
        zone->ConfigureColliderSize(box->size, box->center);
}

void StallBehavior::MakeStorageTheDestination() {
    holderCase = nullptr;
    if (EntityStorageExtractorBehavior* zone = productIntoStallExtractor.Get())
        zone->SetDestinationStorage(storage.Get());
}

bool StallBehavior::IsReceiving() const {
    const EntityStorageExtractorBehavior* zone = productIntoStallExtractor.Get();
    if (!zone || !storage) return false;
    const auto& destinations = zone->DestinationStorages();
    // True when the stall's storage is the zone's one destination. While an animated stall grows
    // in, the list is empty and this is false.
    return destinations.size() == 1 && destinations.front().Get() == storage.Get();
}

void StallBehavior::ApplyLock() {
    // Init can bring us here again, and a listener left from the last time would answer each level
    // twice.
    StopListeningToLevels();
    LockedByXPIndicatorCanvas* sign = lockedByXPIndicator.Get();
    if (ExperienceController::IsItemUnlocked(lockedType)) {
        isUnlocked = true;
        if (sign) sign->GetGameObject()->SetActive(false);
        SetOpen(true);
        return;
    }
    isUnlocked = false;
    if (sign) {
        sign->GetGameObject()->SetActive(true);
        // The sign is given its stall and item even when it is hidden again just below, so
        // OnLevelIncreased only has to show it.
        sign->Init(this, lockedType);
    }
    // The sign comes up one level before the stall opens; a stall without one opens itself.
    const bool early = ExperienceController::CurrentLevel() < ExperienceController::GetRequredLevel(lockedType) - 1;
    // With a required level of 5, levels up to 3 are early and hide the sign. At level 4 the sign
    // stays up, and no level listener is added for a stall that has one.
    if (sign && early) sign->GetGameObject()->SetActive(false);
    if (early || !sign) {
        engine::Ref<StallBehavior> self(this);
        levelHandle = ExperienceController::OnLevelIncreased.Add([self] {
            if (StallBehavior* stall = self.Get()) stall->OnLevelIncreased();
        });
    }
    SetOpen(false);
    if (ResourceIndicator* badge = indicator.Get()) badge->Hide(true);
}

void StallBehavior::OnLevelIncreased() {
    // The stall may have been opened by another call, which leaves the listener nothing to do.
    if (isUnlocked) {
        StopListeningToLevels();
        return;
    }
    LockedByXPIndicatorCanvas* sign = lockedByXPIndicator.Get();
    if (!sign) {
        // A stall without a sign keeps listening through the levels until its item is unlocked.
        if (ExperienceController::IsItemUnlocked(lockedType)) OnObjectUnlocked(lockedType);
        return;
    }
    // The same threshold as in ApplyLock: with a required level of 5, the sign comes up on
    // reaching 4.
    if (ExperienceController::CurrentLevel() < ExperienceController::GetRequredLevel(lockedType) - 1) return;
    // Once the sign is up, this listener no longer decides when the stall opens.
    StopListeningToLevels();
    sign->Show();
}

void StallBehavior::SetOpen(bool open) {
    // Switched together with the visuals, so a closed stall's zone is off as well.
    if (EntityStorageExtractorBehavior* zone = productIntoStallExtractor.Get()) zone->GetGameObject()->SetActive(open);
    if (engine::GameObject* g = visuals.Get()) g->SetActive(open);
}

// --- Goods -----------------------------------------------------------------------------------

void StallBehavior::InitResource(const ResourceData* goodsData) {
    if (!goodsData) {
        engine::Log::ErrorF("[Stall]: {} has no goods to sell", GetGameObject()->Name());
        return;
    }
    goods = goodsData;
    // Must come before the refill below, which asks for items of the required type.
    SetRequiredResource(goodsData->Type());
    if (ResourceIndicator* badge = indicator.Get()) {
        badge->SetIcon(goodsData->MinimalisticIcon());
        badge->SetIconColor(goodsData->MinimalisticIconColor());
    }
    StorageBehavior* pile = storage.Get();
    if (!pile || pile->Count() <= 0) return;
    // Items already in the pile are replaced by as many of the new goods. The count is read before
    // clearing and capped at the capacity: 12 items in a pile for 10 come back as 10.
    const std::int32_t count = std::min(pile->Count(), pile->Capacity());
    pile->Clear();
    FillStorage(count);
}

void StallBehavior::SetRequiredResource(ResourceType type) {
    // With the override on, the type passed in is ignored, and FillStorage uses the override too.
    requiredResource = overrideRequiredResource ? devRequiredResource : type;
    if (StorageBehavior* pile = storage.Get()) pile->SetRequiredResource(requiredResource);
}

void StallBehavior::SwapResources(ResourceType newType, ResourceType previousType) {
    if (StorageBehavior* pile = storage.Get()) pile->SwapResources(newType, previousType);
}

void StallBehavior::FillStorage(std::int32_t count) {
    StorageBehavior* pile = storage.Get();
    if (!pile || count <= 0) return;
    // An overfull pile counts as no room and not as a negative number. With a capacity of 10, 7
    // items stored and 5 asked for, the room is 3 and 3 are fetched.
    const std::int32_t room = std::max(0, pile->Capacity() - pile->Count());
    const std::int32_t n = std::min(count, room);
    if (n <= 0) return;
    std::vector<ResourceBehavior*> items = ResourceManager::GetResources(requiredResource, n);
    if (static_cast<std::int32_t>(items.size()) < n)
        engine::Log::ErrorF("[Stall]: {} got {} of {} items of {}", GetGameObject()->Name(), items.size(), n,
                            engine::EnumToString(requiredResource));
    // After a shortfall, the items that did come are still stored.
    if (!items.empty()) pile->StoreInstant(items);
}

void StallBehavior::Clear() {
    if (StorageBehavior* pile = storage.Get()) pile->Clear();
}

std::int32_t StallBehavior::StorageCount() const {
    const StorageBehavior* pile = storage.Get();
    return pile ? pile->Count() : 0;
}

std::int32_t StallBehavior::StorageCapacity() const {
    const StorageBehavior* pile = storage.Get();
    return pile ? pile->Capacity() : 0;
}

std::string StallBehavior::Icon() const {
    // Asks the badge and not the goods, so the answer is the icon set there now, or empty without
    // a badge.
    const ResourceIndicator* badge = indicator.Get();
    return badge ? badge->CurrentIcon() : std::string();
}

engine::Vector3 StallBehavior::StallPosition() const {
    const engine::Transform* holder = stallHolder.Get();
    return holder ? holder->Position() : GetTransform()->Position();
}

void StallBehavior::UpdateBadge() {
    if (ResourceIndicator* badge = indicator.Get()) badge->UpdateAmount(StorageCount());
}

// --- Customers -------------------------------------------------------------------------------

engine::Vector3 StallBehavior::GetCustomerPosition() {
    if (customerPositions.empty()) {
        engine::Log::ErrorF("[Stall]: {} has no customer spots", GetGameObject()->Name());
        return engine::Vector3::Zero();
    }
    // Shuffles the list itself, so customers spread out at random. The order of the spots carries
    // no meaning, and an index into the list must not be kept between calls.
    CoreExtensions::Shuffle(customerPositions);
    for (MarketCustomerPositionData& spot : customerPositions) {
        if (spot.isOcupied) continue;
        // Taken when it is handed out and not on arrival, so the next customer to ask is sent to
        // another free spot.
        spot.isOcupied = true;
        return spot.CustomerPosition();
    }
    // Full: the newcomer shares a spot, which stays taken by its first customer.
    return customerPositions.front().CustomerPosition();
}

std::int32_t StallBehavior::GetAmountOfOcupiedPositions() const {
    const auto taken = [](const MarketCustomerPositionData& spot) { return spot.isOcupied; };
    return static_cast<std::int32_t>(std::count_if(customerPositions.begin(), customerPositions.end(), taken));
}

void StallBehavior::OnPositionReleased(engine::Vector3 position) {
    for (MarketCustomerPositionData& spot : customerPositions) {
        // A customer was given only a point, so its spot is found by distance, compared squared to
        // avoid a root. The first spot within the limit is freed; a position that matches none
        // changes nothing. A spot moved since it was handed out may no longer match.
        if ((spot.CustomerPosition() - position).SqrMagnitude() >= SAME_POSITION_SQR) continue;
        spot.isOcupied = false;
        return;
    }
}

void StallBehavior::BanCustomerFromMarketExtractor(CustomerBehavior* customer) {
    if (ResourcePileExtractorBehavior* zone = marketCustomerExtractor.Get(); zone && customer)
        zone->AddBannedObject(customer->GetGameObject());
}

void StallBehavior::UnbanCustomerFromMarketExtractor(CustomerBehavior* customer) {
    if (ResourcePileExtractorBehavior* zone = marketCustomerExtractor.Get(); zone && customer)
        zone->RemoveBannedObject(customer->GetGameObject());
}

void StallBehavior::SetVariableToExtractor(engine::AssetRef<IntVariable> counter) {
    if (ResourcePileExtractorBehavior* zone = marketCustomerExtractor.Get()) zone->SetVariable(std::move(counter));
}

bool StallBehavior::OnCustomerTookFish(MarketCustomerBehavior* customer) {
    MarketPlaceBehavior* market = marketplace.Get();
    MarketCounterBehavior* counter = market ? market->Counter() : nullptr;
    // False means the customer was not put in line, whether the counter is full or there is none.
    if (!counter || !customer || counter->IsFull()) return false;
    // The customer's counter state is not set here: nothing reads it.
    counter->AddCustomerToLine(customer);
    return true;
}

// --- Lock, show and hide ---------------------------------------------------------------------

void StallBehavior::OnObjectUnlocked(LockedByXPItem) {
    StopListeningToLevels();
    isUnlocked = true;
    if (LockedByXPIndicatorCanvas* sign = lockedByXPIndicator.Get()) sign->GetGameObject()->SetActive(false);
    SetOpen(true);
    // A show animation still running would fight the new tween over the same scale.
    Kill(visualsCase);
    if (engine::GameObject* g = visuals.Get()) {
        engine::Transform* t = g->GetTransform();
        // Grows from nothing to the push scale and then settles at 1.
        t->SetLocalScale(engine::Vector3::Zero());
        visualsCase = TweenExtensions::DOPushScale(t, UNLOCK_PUSH_SCALE, 1.0f, UNLOCK_PUSH_TIME, UNLOCK_SETTLE_TIME,
                                                   Ease::Type::SineIn, Ease::Type::SineOut);
    }
    if (ResourceIndicator* badge = indicator.Get()) badge->Show();
}

void StallBehavior::Show() {
    SetOpen(true);
    Kill(visualsCase);
    if (engine::GameObject* g = visuals.Get()) {
        engine::Transform* t = g->GetTransform();
        // The full scale is read once, before this method sets it to zero. Read again during a
        // running tween it could be, say, 0.4, and the stall would then stay that small.
        if (!visualsScaleKnown) {
            visualsScale = t->LocalScale();
            visualsScaleKnown = true;
        }
        t->SetLocalScale(engine::Vector3::Zero());
        visualsCase = TweenExtensions::DOScale(t, visualsScale, SHOW_TIME)->SetEasing(Ease::Type::BackOut);
    }
    if (ResourceIndicator* badge = indicator.Get()) badge->Show();
}

void StallBehavior::Hide() {
    // Stopped so that a running show does not go on scaling visuals that are switched off.
    Kill(visualsCase);
    // Hide may come before the first Show, so the full scale is saved here as well. A known scale
    // is not read again, because the tween just stopped may have left it partway.
    if (engine::GameObject* g = visuals.Get(); g && !visualsScaleKnown) {
        visualsScale = g->GetTransform()->LocalScale();
        visualsScaleKnown = true;
    }
    SetOpen(false);
    if (ResourceIndicator* badge = indicator.Get()) badge->Hide(true);
}

}  // namespace Brightwell::HarborFalcon
