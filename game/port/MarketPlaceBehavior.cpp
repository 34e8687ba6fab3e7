/*
 * Runs the market beside a dock: raw-fish stall, can stalls, converter, counter, traders and
 * customers. Init must come first; it finds the upgrades and the level lock and leaves the market
 * closed, open with the converter part locked, or fully open. The flags isDockOpened and
 * isConverterUnlocked hold that state, and OnDockOpened and OnObjectUnlocked move it forward. Cans
 * go from the converter's output pile to the can stalls with the traders, who ask here for source
 * and target. A bought converter upgrade replaces the machine and carries its finished cans over.
 */
#include "game/port/MarketPlaceBehavior.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Tween.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/port/ConverterBehavior.h"
#include "game/port/ConverterUpgrade.h"
#include "game/port/HarborBehavior.h"
#include "game/port/IPortFloatingTexts.h"
#include "game/port/LevelController.h"
#include "game/port/MarketCounterBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/StallBehavior.h"
#include "game/port/StallUpgrade.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradesController.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

namespace {
// Switches the whole object the component sits on. A null component is skipped, so optional scene
// references can be passed straight from Get().
void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}
}  // namespace

// Drops the registered text service; the upgrade texts below test for a null service and are then
// left out.
void MarketPlaceBehavior::ResetState() { Collaborator<IPortFloatingTexts>::Register(nullptr); }

namespace {
// The constant exists to make the registration run during static initialisation; its value is not
// read.
const bool kStateRegistered = engine::ProcessState::Register("MarketPlaceBehavior", &MarketPlaceBehavior::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

// The weak pointer tells whether the upgrade still exists before its event is touched. The handle
// is zeroed at the end, with 0 meaning no subscription, so repeated calls do no harm.
void MarketPlaceBehavior::UnsubscribeConverterUpgrade() {
    if (auto u = converterUpgradeLife.lock(); u && converterUpgradedHandle)
        u->OnUpgraded.Remove(converterUpgradedHandle);
    converterUpgradedHandle = 0;
    converterUpgradeLife.reset();
}

// Finished calls may still be in the list, hence the isActive test before Kill.
void MarketPlaceBehavior::StopConverterTweens() {
    for (auto& tween : converterTweens)
        if (tween && tween->isActive) tween->Kill();
    converterTweens.clear();
}

void MarketPlaceBehavior::OnDisable() {
    // Whoever stood at the checkout goes back to its pool with the market.
    if (MarketCounterBehavior* c = counter.Get()) c->Clear();
}

void MarketPlaceBehavior::OnDestroy() {
    UnsubscribeConverterUpgrade();
    StopConverterTweens();
}

// Asks the dock each time instead of keeping a copy, so a change of fish shows here without being
// passed in.
ResourceType MarketPlaceBehavior::DockFish() const {
    const PierBehavior* dock = pier.Get();
    return dock ? dock->BaseResourceType() : ResourceType::None;
}

ResourceType MarketPlaceBehavior::CanType() const {
    return convertedResource ? convertedResource->Type() : ResourceType::None;
}

// --- Set-up ----------------------------------------------------------------------------------

void MarketPlaceBehavior::Init(const PierData* data, PierBehavior* dock, const ResourceData* converted, bool opened) {
    // The fields are stored before the rest runs: InitUpgrades already hands CanType() to the
    // roster, and that reads convertedResource.
    pierData = data;
    pier = dock;
    isDockOpened = opened;
    convertedResource = converted;
    InitMoneyData();

    InitUpgrades();
    for (StallCase& slot : stalls) slot.Init(this);

    WorkersManager* roster = marketWorkersManager.Get();
    if (UpgradePurchaseZoneBehavior* zone = marketWorkersUpgradePoint.Get()) {
        // The callbacks hold a Ref and test it instead of using a bare this, and they look the
        // roster up at the time of the event.
        engine::Ref<MarketPlaceBehavior> self(this);
        zone->OnActivated.Add([self] {
            MarketPlaceBehavior* market = self.Get();
            if (WorkersManager* m = market ? market->marketWorkersManager.Get() : nullptr)
                m->OnWorkerUpgradeActivated();
        });
        zone->OnDisabled.Add([self] {
            MarketPlaceBehavior* market = self.Get();
            if (WorkersManager* m = market ? market->marketWorkersManager.Get() : nullptr) m->OnWorkerUpgradeDisabled();
        });
        // Comes after the handlers are added, so an activation raised while it runs would already
        // reach the roster.
        zone->Initialise(marketWorkersUpgradeType);
    }
    if (UpgradePurchaseZoneBehavior* zone = converterUpgradePoint.Get()) zone->Initialise(converterUpgradeType);

    if (roster) roster->UpdateResource(CanType());
    if (MarketCounterBehavior* c = counter.Get()) c->Init(moneyStack.Get());

    if (!opened) {
        InitDockClosed();
        return;
    }
    // No traders are brought in on this path; they come with EnableNavMeshComponents, through
    // SpawnWorkers.
    if (ExperienceController::IsItemUnlocked(converterPartLockedByXPType)) InitConverterPartOpened();
    else InitConverterPartLockedByLevel();
    InitDockOpened();
}

// Finds upgrades and lock by kind, level and dock number, so the dock number has to be set before
// this runs.
void MarketPlaceBehavior::InitUpgrades() {
    const std::int32_t level = LevelNumber();
    marketWorkersUpgradeType = HarborBehavior::GetUpgradeByName(WORKERS_UPGRADE_KIND, level, DockNumber(), 1);
    converterUpgradeType = HarborBehavior::GetUpgradeByName(CONVERTER_UPGRADE_KIND, level, DockNumber(), 1);
    marketWorkersUpgrade = UpgradesController::GetUpgrade<PierWorkersUpdate>(marketWorkersUpgradeType);
    // Ends the former subscription first. Otherwise a second set-up would leave two handlers, and
    // one purchase would start two replacements.
    UnsubscribeConverterUpgrade();
    converterUpgrade = UpgradesController::GetUpgrade<ConverterUpgrade>(converterUpgradeType);
    // Logged only when an upgrade of that type exists but is of another class. If there is none at
    // all, SpawnConverter reports the missing template instead.
    if (!converterUpgrade && UpgradesController::GetUpgradeByType(converterUpgradeType))
        engine::Log::ErrorF("[Market]: Upgrade {} is no converter upgrade; the market has no converter",
                            engine::EnumToString(converterUpgradeType));
    if (WorkersManager* roster = marketWorkersManager.Get()) {
        roster->SetUpgrade(marketWorkersUpgradeType);
        roster->UpdateResource(CanType());
    }
    // Kept beside the plain pointer so that UnsubscribeConverterUpgrade can check that the upgrade
    // is still alive.
    converterUpgradeLife = UpgradesController::LifeOf(converterUpgrade);
    if (converterUpgrade) {
        engine::Ref<MarketPlaceBehavior> self(this);
        converterUpgradedHandle = converterUpgrade->OnUpgraded.Add([self] {
            if (MarketPlaceBehavior* market = self.Get()) market->OnConverterUpgraded();
        });
    }
    converterPartLockedByXPType = HarborBehavior::GetLockedByXPValueByName(CONVERTER_LOCK_KIND, level, DockNumber(), 1);
    if (LockedByXPIndicatorCanvas* sign = converterLockedByXpIndicator.Get())
        sign->Init(this, converterPartLockedByXPType);
}

void MarketPlaceBehavior::SetConverterZoneActive(bool active) {
    SetObjectActive(fishIntoConverterExtractor.Get(), active);
}

// Works from the given slot to the end of the list: a closed dock starts at RAW_FISH_SLOT, a
// locked converter part at FIRST_CAN_SLOT, which leaves the raw-fish zone alone.
void MarketPlaceBehavior::SetStallZonesActive(std::size_t fromSlot, bool active) {
    for (std::size_t i = fromSlot; i < stalls.size(); ++i)
        SetObjectActive(stalls[i].ProductIntoStallExtractor(), active);
}

void MarketPlaceBehavior::SetCounterAreaActive(bool active) {
    MarketCounterBehavior* c = counter.Get();
    if (!c) return;
    // The counter stands in an area of its own (line, cashier, box table) that comes and goes with it.
    engine::Transform* parent = c->GetTransform()->Parent();
    // The parent is taken only if it is not the market itself, since switching that off would hide
    // the whole market. In that case, or without a parent, the counter's own object is switched.
    engine::GameObject* area = parent && parent != GetTransform() ? parent->GetGameObject() : c->GetGameObject();
    area->SetActive(active);
}

void MarketPlaceBehavior::HideLockSign() { SetObjectActive(converterLockedByXpIndicator.Get(), false); }

void MarketPlaceBehavior::InitDockClosed() {
    isDockOpened = false;
    HideLockSign();
    SetConverterZoneActive(false);
    SetCounterAreaActive(false);
    SetStallZonesActive(RAW_FISH_SLOT, false);
}

// The quiet way to open the part, used at set-up and when the dock opens. Animation, navmesh
// update, analytics and traders belong to OpenConveyorPart.
void MarketPlaceBehavior::InitConverterPartOpened() {
    isConverterUnlocked = true;
    HideLockSign();
    SpawnMarkets();
    SpawnConverter();
    SetConverterZoneActive(true);
}

void MarketPlaceBehavior::InitConverterPartLockedByLevel() {
    // While this is false, dock workers are sent to the raw-fish stall alone and
    // GetIndexOfAwailableStall gives only that slot.
    isConverterUnlocked = false;
    SetObjectActive(converterLockedByXpIndicator.Get(), true);
    SetConverterZoneActive(false);
    SetStallZonesActive(FIRST_CAN_SLOT, false);
}

void MarketPlaceBehavior::InitDockOpened() {
    isDockOpened = true;
    if (!stalls.empty()) stalls[RAW_FISH_SLOT].SpawnStall();
    SetCounterAreaActive(true);
}

void MarketPlaceBehavior::OnDockOpened() {
    InitDockOpened();
    // An open part already has its stalls and machine; going on would spawn a second converter.
    if (isConverterUnlocked) return;
    // The player may reach the converter part's level before walking in to open the dock: the
    // part then opens with the dock.
    if (ExperienceController::IsItemUnlocked(converterPartLockedByXPType)) {
        InitConverterPartOpened();
        return;
    }
    if (LockedByXPIndicatorCanvas* sign = converterLockedByXpIndicator.Get()) sign->Show();
}

// --- Converter part ----------------------------------------------------------------------------

void MarketPlaceBehavior::SpawnMarkets() {
    for (std::size_t i = FIRST_CAN_SLOT; i < stalls.size(); ++i) stalls[i].SpawnStall();
}

// Builds the machine for the upgrade's current stage and places it. Each early return comes before
// converter is assigned, so after a failure callers find the pointer as it was and must test it.
void MarketPlaceBehavior::SpawnConverter() {
    const ConverterUpgradeStage* stage = converterUpgrade ? converterUpgrade->GetCurrentStage() : nullptr;
    if (!stage || !stage->Prefab()) {
        engine::Log::ErrorF("[Market]: {} has no converter template for {}", GetGameObject()->Name(),
                            engine::EnumToString(converterUpgradeType));
        return;
    }
    engine::GameObject* spawned = Instantiate(stage->Prefab());
    if (!spawned) return;
    auto* machine = spawned->GetComponentInChildren<ConverterBehavior>(true);
    if (!machine) {
        engine::Log::ErrorF("[Market]: The template {} has no ConverterBehavior", stage->Prefab().Path());
        // Without a ConverterBehavior the instance is of no use, so it is removed instead of being
        // left under the market.
        DestroyObject(spawned);
        return;
    }
    if (engine::Transform* at = converterPosition.Get())
        spawned->GetTransform()->SetPositionAndRotation(at->Position(), at->Rotation());
    converter = machine;
    machine->Init(fishIntoConverterExtractor.Get(), DockFish(), CanType(), stage);
    // Only an output that is a pile extractor is taken over. GetSourcePileExtractor returns this
    // reference to the traders, so it has to follow each new machine.
    if (auto* output = dynamic_cast<ResourcePileExtractorBehavior*>(machine->OutExtractor())) {
        converterPileExtractor = output;
        pileExtractor = output;
        // Traders on their way to the old machine's output turn to the new one.
        InvokeOnPileExtractorChanged(output);
    }
}

void MarketPlaceBehavior::SpawnWorkers() {
    WorkersManager* roster = marketWorkersManager.Get();
    if (!roster) return;
    roster->Init(this);
    UpgradePurchaseZoneBehavior* zone = marketWorkersUpgradePoint.Get();
    // The zone was initialised in Init, so its signals may have come before the roster was ready.
    // Its present state is therefore passed on here, and a missing zone counts as disabled.
    if (!zone || !zone->IsBuyingPointActivated()) roster->OnWorkerUpgradeDisabled();
}

void MarketPlaceBehavior::OnObjectUnlocked(LockedByXPItem item) {
    // Ignores other items, and also a repeated notice for this one, which would otherwise spawn
    // the stalls and machine again.
    if (item != converterPartLockedByXPType || isConverterUnlocked) return;
    // A market that is still closed opens its converter part with the dock (OnDockOpened).
    if (!isDockOpened) return;
    OpenConveyorPart();
}

void MarketPlaceBehavior::OpenConveyorPart() {
    isDockOpened = true;
    isConverterUnlocked = true;
    SpawnMarkets();
    SpawnConverter();
    // Follows SpawnConverter so that the traders find an output pile as soon as they ask for their
    // source.
    SpawnWorkers();
    if (ConverterBehavior* machine = converter.Get()) {
        machine->PlaySpawnAnimation();
        machine->PlaySpawnParticle();
    }
    SetConverterZoneActive(true);
    HideLockSign();
    // Called once stalls, machine and zone are in place, so that the update can take them into
    // account.
    LevelController::UpdateNavmesh();
    AnalyticsController::OnConverterUpgraded(converterUpgradeType,
                                             converterUpgrade ? converterUpgrade->UpgradeLevel() : 0);
}

void MarketPlaceBehavior::OnConverterUpgraded() {
    AnalyticsController::OnConverterUpgraded(converterUpgradeType,
                                             converterUpgrade ? converterUpgrade->UpgradeLevel() : 0);
    ConverterBehavior* machine = converter.Get();
    if (!machine) return;  // still locked: the part opens with the bought stage
    engine::Ref<MarketPlaceBehavior> self(this);
    // The swap happens in two steps: the camera focus calls back, then a delayed call runs
    // ReplaceConverter. The delayed call is kept in converterTweens so OnDestroy can kill it; the
    // camera callback is not, so it tests the Ref.
    TutorialCamera::Focus(machine->GetTransform()->Position(), CONVERTER_FOCUS_TIME, {}, [self] {
        MarketPlaceBehavior* market = self.Get();
        if (!market) return;
        market->converterTweens.push_back(Tween::DelayedCall(CONVERTER_REPLACE_DELAY, [self] {
            if (MarketPlaceBehavior* m = self.Get()) m->ReplaceConverter();
        }));
    });
}

void MarketPlaceBehavior::DestroyConverter() {
    ConverterBehavior* machine = converter.Get();
    // All three references are cleared before the machine is taken down, so nothing that asks the
    // market meanwhile is given the old machine or its pile.
    converter = nullptr;
    converterPileExtractor = nullptr;
    pileExtractor = nullptr;
    if (!machine) return;
    machine->Clear();
    // The machine may sit below its template's root: the whole instance goes.
    engine::Transform* root = machine->GetTransform();
    while (root->Parent() && root->Parent() != GetTransform()) root = root->Parent();
    // The climb stops at the direct child of the market. For market, template root, body, machine
    // it goes up two steps and destroys the template root.
    DestroyObject(root->GetGameObject());
}

void MarketPlaceBehavior::ReplaceConverter() {
    ConverterBehavior* old = converter.Get();
    if (!old) return;
    // Has to be read before DestroyConverter, as the count goes with the old machine. With 7 cans
    // in the old output, the new machine gets FillOutStorage(7).
    const std::int32_t cans = old->OutStorageCount();
    DestroyConverter();
    SpawnConverter();
    ConverterBehavior* fresh = converter.Get();
    if (!fresh) return;
    if (cans > 0) fresh->FillOutStorage(cans);

    const engine::Vector3 at = fresh->GetTransform()->Position();
    if (IPortFloatingTexts* texts = Collaborator<IPortFloatingTexts>::Get())
        texts->SpawnMarketUpgradeText(UpgradeText::ConverterSpeed, at + engine::Vector3{0, SPEED_TEXT_HEIGHT, 0});
    engine::Ref<ConverterBehavior> freshRef(fresh);
    // The machine may be gone when the delay ends, so it is held by Ref, and both its position and
    // the text service are looked up again at that moment.
    converterTweens.push_back(Tween::DelayedCall(STORAGE_TEXT_DELAY, [freshRef] {
        ConverterBehavior* machine = freshRef.Get();
        if (!machine) return;
        if (IPortFloatingTexts* texts = Collaborator<IPortFloatingTexts>::Get())
            texts->SpawnMarketUpgradeText(UpgradeText::ConverterStorage,
                                          machine->GetTransform()->Position() +
                                              engine::Vector3{0, STORAGE_TEXT_HEIGHT, 0});
    }));
    fresh->PlaySpawnAnimation();
    fresh->PlaySpawnParticle();
    AudioController::PlaySound(AudioController::Sounds().buildingUpgrade);
}

// --- Fish --------------------------------------------------------------------------------------

void MarketPlaceBehavior::UpdateResource(const ResourceData* converted) {
    if (!converted) return;
    // Stored before the calls below, because CanType() reads it for the roster and the converter.
    // A null argument leaves the former can in place.
    convertedResource = converted;
    if (WorkersManager* roster = marketWorkersManager.Get()) roster->UpdateResource(CanType());
    if (ConverterBehavior* machine = converter.Get()) machine->UpdateResources(DockFish(), CanType());
    for (StallCase& slot : stalls) slot.UpdateResource();
    if (MarketCustomersSpawner* spawner = customersSpawner.Get()) spawner->OnMarketUpdated();
}

// Retypes goods already in the converter and the stalls, whereas UpdateResource sets what they
// handle from now on. The dock calls this once for the fish and once for each product pair.
void MarketPlaceBehavior::SwapResources(ResourceType newType, ResourceType previousType) {
    if (ConverterBehavior* machine = converter.Get()) machine->SwapResources(newType, previousType);
    for (StallCase& slot : stalls)
        if (StallBehavior* stall = slot.Stall()) stall->SwapResources(newType, previousType);
}

void MarketPlaceBehavior::EnableNavMeshComponents() {
    if (!isDockOpened) return;
    // Customers start even with the converter part locked, since the raw-fish stall sells from the
    // moment the dock is open; traders have to wait for the part.
    if (MarketCustomersSpawner* spawner = customersSpawner.Get()) spawner->StartSpawning(this);
    if (isConverterUnlocked) SpawnWorkers();
}

// --- Stalls ------------------------------------------------------------------------------------

EntityStorageExtractorBehavior* MarketPlaceBehavior::StallExtractor(std::size_t slot) const {
    return slot < stalls.size() ? stalls[slot].ProductIntoStallExtractor() : nullptr;
}

StallBehavior* MarketPlaceBehavior::StallAt(std::size_t slot) const {
    return slot < stalls.size() ? stalls[slot].Stall() : nullptr;
}

bool MarketPlaceBehavior::IsStallUnlocked(std::size_t slot) const {
    const StallBehavior* stall = StallAt(slot);
    return stall && stall->IsUnlocked();
}

// A slot without a stall counts as empty, so a true result does not prove that there is a stall to
// fill.
bool MarketPlaceBehavior::IsStallEmpty(std::size_t slot) const {
    const StallBehavior* stall = StallAt(slot);
    return !stall || stall->StorageCount() <= 0;
}

std::int32_t MarketPlaceBehavior::GetIndexOfAwailableStall() {
    // Past this line the first can stall is known to exist, which is why cans is used unchecked
    // below while raw is tested.
    if (!isConverterUnlocked || !StallAt(FIRST_CAN_SLOT)) return RAW_FISH_SLOT;
    // Once the second can stall is unlocked this is a plain draw that looks at neither stock nor
    // queues.
    if (IsStallUnlocked(SECOND_CAN_SLOT)) return engine::Random::Range(0, 3);
    const StallBehavior* raw = StallAt(RAW_FISH_SLOT);
    const StallBehavior* cans = StallAt(FIRST_CAN_SLOT);
    // The comparison is strict. If the share were 0.5 and the capacity 20, 10 cans would still
    // send the customer to raw fish and 11 would not.
    if (engine::Random::Range(0, 2) == 1)
        return cans->StorageCount() > CAN_STALL_SHARE * cans->StorageCapacity() ? FIRST_CAN_SLOT : RAW_FISH_SLOT;
    // The other draw favours raw fish when that stall is well stocked. An empty stall cannot pass,
    // as 0 is not more than a share of its capacity.
    if (raw && raw->StorageCount() > RAW_STALL_SHARE * raw->StorageCapacity()) return RAW_FISH_SLOT;
    // An empty can stall with someone already waiting there would only grow its queue.
    if (cans->StorageCount() <= 0 && cans->GetAmountOfOcupiedPositions() > 0) return RAW_FISH_SLOT;
    return FIRST_CAN_SLOT;
}

// The pointers lead into the stalls vector and hold only as long as it is not resized. Slots whose
// stall has not been spawned are included.
std::vector<StallCase*> MarketPlaceBehavior::GetStalls(StallCase::StallType type) {
    std::vector<StallCase*> found;
    for (StallCase& slot : stalls)
        if (slot.Type() == type) found.push_back(&slot);
    return found;
}

std::vector<CustomerBehavior*> MarketPlaceBehavior::GetActiveCustomers() const {
    std::vector<CustomerBehavior*> found;
    const MarketCustomersSpawner* spawner = customersSpawner.Get();
    if (!spawner) return found;
    // References whose customer no longer exists are left out, so callers may use the pointers
    // without a null test.
    for (const auto& ref : spawner->GetCustomers())
        if (CustomerBehavior* customer = ref.Get()) found.push_back(customer);
    return found;
}

// --- Traders -----------------------------------------------------------------------------------

void MarketPlaceBehavior::RemoveWorkerFromPileExtractor(WorkerBehavior* worker) {
    // With a machine present, the machine handles the removal; the pile is addressed directly only
    // without one. After DestroyConverter both are null and nothing happens.
    if (ConverterBehavior* machine = converter.Get()) machine->RemoveWorkerFromExtractor(worker);
    else if (ResourcePileExtractorBehavior* zone = converterPileExtractor.Get()) zone->OnWorkerDisabled(worker);
}

// Null until a converter with a pile output has been spawned, and again between the removal of one
// machine and the arrival of the next.
ResourcePileExtractorBehavior* MarketPlaceBehavior::GetSourcePileExtractor(WorkerBehavior*) {
    return converterPileExtractor.Get();
}

EntityStorageExtractorBehavior* MarketPlaceBehavior::GetBestTargetExtractor(WorkerBehavior*) {
    if (!IsStallUnlocked(SECOND_CAN_SLOT)) return StallExtractor(FIRST_CAN_SLOT);
    const std::size_t drawn = engine::Random::Range(0, 2) == 0 ? FIRST_CAN_SLOT : SECOND_CAN_SLOT;
    const std::size_t other = drawn == FIRST_CAN_SLOT ? SECOND_CAN_SLOT : FIRST_CAN_SLOT;
    // The drawn stall is taken if it is empty, otherwise the other one without a look at its
    // stock. With 3 cans in the first and 5 in the second, drawing the first leads to the second.
    return StallExtractor(IsStallEmpty(drawn) ? drawn : other);
}

bool MarketPlaceBehavior::HasAvailableExtractor(WorkerBehavior*) {
    EntityStorageExtractorBehavior* first = StallExtractor(FIRST_CAN_SLOT);
    if (first && first->IsAvailableAndNotFull()) return true;
    EntityStorageExtractorBehavior* second = StallExtractor(SECOND_CAN_SLOT);
    // The second can stall counts only once unlocked, matching the choice in
    // GetBestTargetExtractor.
    return IsStallUnlocked(SECOND_CAN_SLOT) && second && second->IsAvailableAndNotFull();
}

UpgradePurchaseZoneBehavior* MarketPlaceBehavior::GetClosestUpgradePoint() {
    UpgradePurchaseZoneBehavior* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    auto consider = [&](UpgradePurchaseZoneBehavior* zone) {
        if (!zone) return;
        const float d = SqrDistanceToPlayer(zone->GetTransform()->Position());
        // Squared distances order the zones just as distances would. On a tie the zone considered
        // first stays, so the converter's goes before the workers' and the stalls'. Without zones
        // the result is null.
        if (d < best) {
            best = d;
            closest = zone;
        }
    };
    consider(converterUpgradePoint.Get());
    consider(marketWorkersUpgradePoint.Get());
    for (const StallCase& slot : stalls) consider(slot.StallUpgradePoint());
    return closest;
}

std::int32_t MarketPlaceBehavior::GetTheMostExpenciveUpgradePrice() {
    if (!isDockOpened) return 0;
    const std::int32_t c = OfferedPrice(converterUpgrade);
    const std::int32_t w = OfferedPrice(marketWorkersUpgrade);
    std::int32_t s = 0;
    for (const StallCase& slot : stalls) s = std::max(s, OfferedPrice(slot.StallUpgrade()));
    // The highest of the three prices wins: 500, 300 and 400 for c, w and s give 500. If c and s
    // tie at 500 above w, the next line returns the same amount.
    if (c > w && c > s) return c;
    if (s > w) return s;
    // Reached when neither c nor s is the highest, so w below 1 means no price is on offer and the
    // default stands in. A closed dock gives 0 instead.
    return w < 1 ? PierBehavior::DEFAULT_UPGRADE_PRICE : w;
}

// --- Forwarding --------------------------------------------------------------------------------

void MarketPlaceBehavior::StartCoffeeEffect() {
    if (WorkersManager* roster = marketWorkersManager.Get()) roster->StartCoffeeEffect();
}

void MarketPlaceBehavior::CompleteCoffeeEffect() {
    if (WorkersManager* roster = marketWorkersManager.Get()) roster->CompleteCoffeeEffect();
}

// Instances go directly under the market, and DestroyConverter relies on this when it climbs to
// the root of an instance.
engine::GameObject* MarketPlaceBehavior::Instantiate(const engine::TemplateRef& source) {
    return engine::Instantiate(source, GetTransform());
}

// Removal goes through the object's own world; a null object, or one without a world, is ignored.
void MarketPlaceBehavior::DestroyObject(engine::GameObject* object) {
    if (!object) return;
    if (engine::World* world = object->GetWorld()) world->Destroy(object);
}

// Falls back to the market's own position when there is no counter, so callers still get a usable
// point.
engine::Vector3 MarketPlaceBehavior::CounterPosition() const {
    const MarketCounterBehavior* c = counter.Get();
    return c ? c->CounterPosition() : GetTransform()->Position();
}

}  // namespace Brightwell::HarborFalcon
