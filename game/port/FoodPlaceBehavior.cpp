/*
 * Runs a dock's food place: a fillet station turns the dock's fish into fillets, a chef bar turns
 * fillets into dishes, and waiters carry goods between them and to the tables. Init resolves the
 * venue's upgrades and zones, and opening it spawns both stations from their current upgrade
 * stages. Buying a stage replaces the station while carrying its stock over. Waiters ask for a
 * source first; that choice sets their loop, First for fillets or Second for dishes, which the
 * target and limit queries then follow. rushActive is kept so that stations spawned during a rush
 * get the rush speeds too.
 */
#include "game/port/FoodPlaceBehavior.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/core/DeveloperKeys.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/FoodPlaceCustomerBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/port/ChefBarBehavior.h"
#include "game/port/ChefConverterBehavior.h"
#include "game/port/ConverterUpgrade.h"
#include "game/port/FoodPlaceUpgrade.h"
#include "game/port/HarborBehavior.h"
#include "game/port/IPortFloatingTexts.h"
#include "game/port/ITutorialProgress.h"
#include "game/port/PierBehavior.h"
#include "game/progression/UpgradesController.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

namespace {
void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

// During a worker rush the fillet station cuts and throws at once and the chef bar nearly so.
constexpr float RUSH_CONVERTER_DURATION = 0.1f;
constexpr float RUSH_CONVERTER_FLY_SPEED = 100.0f;
constexpr float RUSH_CHEF_BAR_DURATION = 0.5f;
constexpr float RUSH_CHEF_BAR_FLY_SPEED = 30.0f;
}  // namespace

void FoodPlaceBehavior::Unsubscribe() {
    // The subscriptions are reached through weak life handles, not the raw upgrade pointers: if an
    // upgrade no longer exists, the lock fails and its callback handle is simply dropped.
    if (auto u = converterUpgradeLife.lock(); u && converterUpgradedHandle)
        u->OnUpgraded.Remove(converterUpgradedHandle);
    if (auto u = chefBarUpgradeLife.lock(); u && chefBarUpgradedHandle) u->OnUpgraded.Remove(chefBarUpgradedHandle);
    converterUpgradedHandle = chefBarUpgradedHandle = 0;
    converterUpgradeLife.reset();
    chefBarUpgradeLife.reset();
}

void FoodPlaceBehavior::StopTweens() {
    // Finished tweens stay in the list until this call, so only those still active are killed.
    for (auto& tween : tweens)
        if (tween && tween->isActive) tween->Kill();
    tweens.clear();
}

void FoodPlaceBehavior::Update() {
    if (DeveloperKeys::Down(engine::KeyCode::P)) PlayChefAnimation();
}

void FoodPlaceBehavior::OnDisable() {
    // The guests seated and what the stations hold go with the venue. Not when the venue is
    // being destroyed: the items on its piles go with it, and handing them to their pools
    // now would leave the pools holding what is about to be freed.
    if (GetGameObject()->IsDestroyPending()) return;
    if (ChefBarBehavior* bar = chefBar.Get()) bar->Clear();
    if (ChefConverterBehavior* station = converter.Get()) station->Clear();
}

void FoodPlaceBehavior::OnDestroy() {
    Unsubscribe();
    StopTweens();
}

ResourceType FoodPlaceBehavior::DockFish() const {
    // Without a dock the fish is None, which the fillet station then receives as its input type.
    const PierBehavior* dock = pier.Get();
    return dock ? dock->BaseResourceType() : ResourceType::None;
}

Vector3 FoodPlaceBehavior::ChefPreviewCameraTargetPos() const {
    const engine::Transform* t = cameraTargetPosition.Get();
    return t ? t->Position() : GetTransform()->Position();
}

// --- Set-up ----------------------------------------------------------------------------------

void FoodPlaceBehavior::Init(const PierData* data, PierBehavior* dock, const ResourceData* dish, bool opened) {
    pierData = data;
    pier = dock;
    dishResource = dish;
    InitMoneyData();
    InitUpgrades();

    if (UpgradePurchaseZoneBehavior* zone = foodPlaceWorkersUpgradePoint.Get()) {
        // The handlers are attached before the zone is initialised, so a state change raised
        // during Initialise already reaches the workers manager. They look up the venue and the
        // manager when they fire, as either may be gone by then.
        engine::Ref<FoodPlaceBehavior> self(this);
        zone->OnActivated.Add([self] {
            FoodPlaceBehavior* venue = self.Get();
            if (WorkersManager* m = venue ? venue->foodPlaceWorkersManager.Get() : nullptr)
                m->OnWorkerUpgradeActivated();
        });
        zone->OnDisabled.Add([self] {
            FoodPlaceBehavior* venue = self.Get();
            if (WorkersManager* m = venue ? venue->foodPlaceWorkersManager.Get() : nullptr)
                m->OnWorkerUpgradeDisabled();
        });
        zone->Initialise(workersUpgradeType);
    }
    if (UpgradePurchaseZoneBehavior* zone = chefBarUpgradePoint.Get()) zone->Initialise(chefBarUpgradeType);
    if (UpgradePurchaseZoneBehavior* zone = converterUpgradePoint.Get()) zone->Initialise(converterUpgradeType);
    DisableChefPreview();
    // The stations open the drop-off zones when they come.
    SetObjectActive(ingredientsExtractor.Get(), false);
    SetObjectActive(intoConverterExtractor.Get(), false);
    // A venue that was already open spawns its stations here and skips OnOpened, so the tutorial
    // check that can hide the chef bar does not run for it. This has to stay last: the stations
    // need the upgrades, the table lock and the dish set above.
    if (opened) {
        isOpened = true;
        ActivateInteractables();
    }
}

void FoodPlaceBehavior::InitUpgrades() {
    const std::int32_t level = LevelNumber();
    // Each upgrade is found in two steps: the kind name with level and dock number gives a type,
    // and the type gives the upgrade as its concrete class.
    workersUpgradeType = HarborBehavior::GetUpgradeByName(WORKERS_UPGRADE_KIND, level, DockNumber(), 1);
    converterUpgradeType = HarborBehavior::GetUpgradeByName(CONVERTER_UPGRADE_KIND, level, DockNumber(), 1);
    chefBarUpgradeType = HarborBehavior::GetUpgradeByName(CHEF_BAR_UPGRADE_KIND, level, DockNumber(), 1);
    foodPlaceWorkersUpgrade = UpgradesController::GetUpgrade<PierWorkersUpdate>(workersUpgradeType);
    converterUpgrade = UpgradesController::GetUpgrade<ConverterUpgrade>(converterUpgradeType);
    chefBarUpgrade = UpgradesController::GetUpgrade<FoodPlaceUpgrade>(chefBarUpgradeType);
    // Logs only when an upgrade exists under this type but is of another class. If there is none
    // at all, the spawn method reports the absent template instead.
    if (!converterUpgrade && UpgradesController::GetUpgradeByType(converterUpgradeType))
        engine::Log::ErrorF("[Food Place]: Upgrade {} is no converter upgrade; the food place has no fillet station",
                            engine::EnumToString(converterUpgradeType));
    if (!chefBarUpgrade && UpgradesController::GetUpgradeByType(chefBarUpgradeType))
        engine::Log::ErrorF("[Food Place]: Upgrade {} is no food-place upgrade; the food place has no chef bar",
                            engine::EnumToString(chefBarUpgradeType));
    if (WorkersManager* waiters = foodPlaceWorkersManager.Get()) {
        waiters->SetUpgrade(workersUpgradeType);
        waiters->UpdateResource(DishType());
    }
    // The raw pointers already name the new upgrades here, but the life handles still belong to
    // the old ones, so the old callbacks come off the right objects. Moving this below the LifeOf
    // calls would lose them.
    Unsubscribe();
    engine::Ref<FoodPlaceBehavior> self(this);
    converterUpgradeLife = UpgradesController::LifeOf(converterUpgrade);
    if (converterUpgrade)
        converterUpgradedHandle = converterUpgrade->OnUpgraded.Add([self] {
            if (FoodPlaceBehavior* venue = self.Get()) venue->OnStationUpgraded(Station::Converter);
        });
    chefBarUpgradeLife = UpgradesController::LifeOf(chefBarUpgrade);
    if (chefBarUpgrade)
        chefBarUpgradedHandle = chefBarUpgrade->OnUpgraded.Add([self] {
            if (FoodPlaceBehavior* venue = self.Get()) venue->OnStationUpgraded(Station::ChefBar);
        });
    // SpawnChefBar copies this into the bar's locked tables, so it has to be known before the
    // first bar is spawned.
    tableLock = HarborBehavior::GetLockedByXPValueByName(TABLE_LOCK_KIND, level, DockNumber(), TABLE_LOCK_NUMBER);
}

void FoodPlaceBehavior::OnOpened() {
    isOpened = true;
    ActivateInteractables();
    // The third-dock tutorial brings the chef bar in itself; without a tutorial to do so the
    // bar stays, or the dock could never serve anyone.
    ITutorialProgress* tutorials = Collaborator<ITutorialProgress>::Find();
    // The bar is spawned and initialised first and only then hidden, so chefBar stays set and a
    // later activation finds it ready.
    if (tutorials && !tutorials->IsTutorialFinished(THIRD_DOCK_TUTORIAL_ID))
        if (ChefBarBehavior* bar = chefBar.Get()) bar->GetGameObject()->SetActive(false);
}

void FoodPlaceBehavior::ActivateInteractables() {
    if (MoneyStackBehaviour* stack = moneyStack.Get()) stack->GetGameObject()->SetActive(true);
    // The checks make repeated calls harmless: a venue opened in Init that later gets OnOpened
    // does not receive a second set of stations.
    if (!chefBar) SpawnChefBar();
    if (!converter) SpawnConverter();
}

engine::GameObject* FoodPlaceBehavior::SpawnStationObject(const engine::TemplateRef& source, engine::Transform* at) {
    // The instance becomes a direct child of the venue, which DestroyStation relies on to find the
    // top of it. Without a position marker it stays where it was instantiated.
    engine::GameObject* spawned = engine::Instantiate(source, GetTransform());
    if (spawned && at) spawned->GetTransform()->SetPositionAndRotation(at->Position(), at->Rotation());
    return spawned;
}

void FoodPlaceBehavior::SpawnChefBar() {
    const FoodPlaceUpgradeStage* stage = chefBarUpgrade ? chefBarUpgrade->GetCurrentStage() : nullptr;
    // No upgrade, no current stage or a stage without a template all leave the venue without a
    // bar. The other methods allow for a null chefBar.
    if (!stage || !stage->Prefab()) {
        engine::Log::ErrorF("[Food Place]: {} has no chef bar template for {}", GetGameObject()->Name(),
                            engine::EnumToString(chefBarUpgradeType));
        return;
    }
    engine::GameObject* spawned = SpawnStationObject(stage->Prefab(), chefBarPosition.Get());
    auto* bar = spawned ? spawned->GetComponentInChildren<ChefBarBehavior>(true) : nullptr;
    if (!bar) {
        engine::Log::ErrorF("[Food Place]: The template {} has no ChefBarBehavior", stage->Prefab().Path());
        // A template without the needed component has already put an instance in the world, so
        // that is removed again. If nothing was spawned, the null is ignored.
        DestroyStation(spawned ? spawned->GetTransform() : nullptr);
        return;
    }
    // One bar template serves both worlds: a table behind a lock waits for this world's level.
    for (const auto& ref : bar->tables)
        if (FoodPlaceTable* table = ref.Get(); table && table->lockedByXpItem != LockedByXPItem::None)
            table->lockedByXpItem = tableLock;
    // Set before ApplyRush, which reaches the bar through this field.
    chefBar = bar;
    const ResourceData* dish = dishResource;
    bar->Init(ingredientsExtractor.Get(), ResourceType::Fish_Fillet, DishType(), dish ? dish->Price() : 0,
              moneyStack.Get(), stage);
    readyDishSourceExtractor = bar->DishExtractor();
    // The rush speeds live in the station instance, so a bar spawned in mid-rush has to be given
    // them again.
    if (rushActive) ApplyRush(true);
}

void FoodPlaceBehavior::SpawnConverter() {
    const ConverterUpgradeStage* stage = converterUpgrade ? converterUpgrade->GetCurrentStage() : nullptr;
    if (!stage || !stage->Prefab()) {
        engine::Log::ErrorF("[Food Place]: {} has no fillet station template for {}", GetGameObject()->Name(),
                            engine::EnumToString(converterUpgradeType));
        return;
    }
    engine::GameObject* spawned = SpawnStationObject(stage->Prefab(), converterPosition.Get());
    auto* station = spawned ? spawned->GetComponentInChildren<ChefConverterBehavior>(true) : nullptr;
    if (!station) {
        engine::Log::ErrorF("[Food Place]: The template {} has no ChefConverterBehavior", stage->Prefab().Path());
        DestroyStation(spawned ? spawned->GetTransform() : nullptr);
        return;
    }
    // Assigned before the rush check below for the same reason as the chef bar: ApplyRush finds
    // the station through this field.
    converter = station;
    station->Init(intoConverterExtractor.Get(), DockFish(), ResourceType::Fish_Fillet, stage);
    // Both fields take the same extractor: this one is what GetSourcePileExtractor hands to
    // waiters on the First loop, while pileExtractor is the one announced in the change
    // notification below.
    readyIngredientsSourceExtractor = station->ProductExtractor();
    pileExtractor = station->ProductExtractor();
    // Waiters on their way to the old station's fillets turn to the new one.
    InvokeOnPileExtractorChanged(pileExtractor.Get());
    if (rushActive) ApplyRush(true);
}

void FoodPlaceBehavior::DestroyStation(engine::Component* station) {
    if (!station) return;
    // The station may sit below its template's root: the whole instance goes.
    engine::Transform* root = station->GetTransform();
    while (root->Parent() && root->Parent() != GetTransform()) root = root->Parent();
    if (engine::World* world = root->GetGameObject()->GetWorld()) world->Destroy(root->GetGameObject());
}

// --- Station upgrades --------------------------------------------------------------------------

void FoodPlaceBehavior::OnStationUpgraded(Station station) {
    const BaseUpgrade* upgrade = station == Station::ChefBar ? static_cast<const BaseUpgrade*>(chefBarUpgrade)
                                                             : static_cast<const BaseUpgrade*>(converterUpgrade);
    // The purchase is reported before the check for a standing station, so it counts even when
    // there is nothing to replace yet.
    AnalyticsController::OnFoodPlaceUpgraded(station == Station::ChefBar ? chefBarUpgradeType : converterUpgradeType,
                                             upgrade ? upgrade->UpgradeLevel() : 0);
    engine::Component* current = station == Station::ChefBar ? static_cast<engine::Component*>(chefBar.Get())
                                                             : static_cast<engine::Component*>(converter.Get());
    // A station that is not there yet comes straight from the bought stage when it spawns.
    if (!current) return;
    engine::Ref<FoodPlaceBehavior> self(this);
    // The swap happens in the camera's callback, not at purchase. By then the venue or the station
    // may be gone, so the venue is looked up again here and ReplaceStation checks the station.
    TutorialCamera::Focus(current->GetTransform()->Position(), STATION_FOCUS_TIME, {}, [self, station] {
        if (FoodPlaceBehavior* venue = self.Get()) venue->ReplaceStation(station);
    });
}

void FoodPlaceBehavior::ReplaceStation(Station station) {
    ChefStationBehavior* old = station == Station::ChefBar ? static_cast<ChefStationBehavior*>(chefBar.Get())
                                                           : static_cast<ChefStationBehavior*>(converter.Get());
    if (!old) return;
    // The counts are read before Clear empties the station, and Clear runs before the object is
    // destroyed so that its items are not destroyed with it. A bar holding 3 fillets and 2 dishes
    // gives ingredients 3 and products 2, and the new bar is filled with the same numbers.
    const std::int32_t ingredients = old->InCount();
    const std::int32_t products = old->OutCount();
    old->Clear();
    DestroyStation(old);
    ChefStationBehavior* fresh = nullptr;
    if (station == Station::ChefBar) {
        // The references are dropped before spawning, so if the new bar cannot be made they stay
        // null instead of naming the destroyed one.
        chefBar = nullptr;
        readyDishSourceExtractor = nullptr;
        SpawnChefBar();
        fresh = chefBar.Get();
    } else {
        converter = nullptr;
        readyIngredientsSourceExtractor = nullptr;
        SpawnConverter();
        fresh = converter.Get();
    }
    // Spawning failed and has been logged; the old stock is not restored and neither text nor
    // sound is played.
    if (!fresh) return;
    if (products > 0) fresh->FillOutStorage(products);
    if (ingredients > 0) fresh->FillInStorage(ingredients);

    const bool bar = station == Station::ChefBar;
    const Vector3 at = fresh->GetTransform()->Position();
    if (IPortFloatingTexts* texts = Collaborator<IPortFloatingTexts>::Get())
        texts->SpawnFoodPlaceUpgradeText(UpgradeText::ChefSpeed,
                                         at + (bar ? CHEF_BAR_TEXT_OFFSET : CONVERTER_TEXT_OFFSET));
    engine::Ref<ChefStationBehavior> freshRef(fresh);
    // The second text follows after a delay so that it does not cover the first. It reads the
    // station's position when it fires and is skipped if the station has been replaced meanwhile.
    // Keeping the tween in the list lets OnDestroy stop it.
    tweens.push_back(Tween::DelayedCall(STORAGE_TEXT_DELAY, [freshRef, bar] {
        ChefStationBehavior* s = freshRef.Get();
        if (!s) return;
        if (IPortFloatingTexts* texts = Collaborator<IPortFloatingTexts>::Get())
            texts->SpawnFoodPlaceUpgradeText(UpgradeText::ChefStorage,
                                             s->GetTransform()->Position() +
                                                 (bar ? CHEF_BAR_STORAGE_TEXT_OFFSET : CONVERTER_STORAGE_TEXT_OFFSET));
    }));
    AudioController::PlaySound(AudioController::Sounds().buildingUpgrade);
}

// --- Fish and dishes ---------------------------------------------------------------------------

void FoodPlaceBehavior::UpdateResource(const ResourceData* dish) {
    if (!dish) return;
    dishResource = dish;
    if (WorkersManager* waiters = foodPlaceWorkersManager.Get()) waiters->UpdateResource(dish->Type());
    // Fillets are the fixed link between the stations: a change of stock alters only what goes
    // into the converter and what comes out of the bar.
    if (ChefConverterBehavior* station = converter.Get())
        station->UpdateResources(DockFish(), ResourceType::Fish_Fillet);
    if (ChefBarBehavior* bar = chefBar.Get()) bar->InitResources(ResourceType::Fish_Fillet, dish->Type());
}

void FoodPlaceBehavior::SwapResources(ResourceType newType, ResourceType previousType) {
    if (ChefConverterBehavior* station = converter.Get()) station->SwapResources(newType, previousType);
    if (ChefBarBehavior* bar = chefBar.Get()) bar->SwapResources(newType, previousType);
    // None drops the waiters' old requirement; GetSourcePileExtractor gives a waiter's stack a new
    // one when it next chooses a source.
    if (WorkersManager* waiters = foodPlaceWorkersManager.Get()) waiters->SetWorkersRequiredProduct(ResourceType::None);
}

void FoodPlaceBehavior::EnableNavMeshComponents() {
    // A closed venue gets neither waiters nor guests, so this has to run after the venue was
    // opened.
    if (!isOpened) return;
    WorkersManager* waiters = foodPlaceWorkersManager.Get();
    if (waiters) waiters->Init(this);
    if (FoodPlaceCustomersSpawner* spawner = customersSpawner.Get()) spawner->StartSpawning(this);
    UpgradePurchaseZoneBehavior* zone = foodPlaceWorkersUpgradePoint.Get();
    // The manager is told outright that no worker upgrade is on offer when the zone is absent or
    // its buying point is inactive, rather than depending on an OnDisabled event to say so.
    if (waiters && (!zone || !zone->IsBuyingPointActivated())) waiters->OnWorkerUpgradeDisabled();
}

// --- Rush --------------------------------------------------------------------------------------

void FoodPlaceBehavior::ApplyRush(bool active) {
    // Either station may be absent, so each is handled by itself. Repeating the call with true
    // sets the same fixed values again, which is why both spawn methods can use it.
    if (ChefConverterBehavior* station = converter.Get()) {
        if (active) {
            station->SetCustomConversionSpeed(RUSH_CONVERTER_DURATION);
            station->SetCustomFlySpeed(RUSH_CONVERTER_FLY_SPEED);
        } else {
            station->RestoreOriginalConversionSpeed();
            station->RestoreOriginalFlySpeed();
        }
    }
    if (ChefBarBehavior* bar = chefBar.Get()) {
        if (active) {
            bar->SetCustomConversionSpeed(RUSH_CHEF_BAR_DURATION);
            bar->SetCustomFlySpeed(RUSH_CHEF_BAR_FLY_SPEED);
        } else {
            bar->RestoreOriginalConversionSpeed();
            bar->RestoreOriginalFlySpeed();
        }
    }
}

void FoodPlaceBehavior::OnWorkersRushActivated() {
    // The flag outlives this call: a station spawned or replaced before the rush stops reads it
    // and starts at rush speed.
    rushActive = true;
    ApplyRush(true);
}

void FoodPlaceBehavior::OnWorkersRushStopped() {
    rushActive = false;
    ApplyRush(false);
}

// --- Waiters -----------------------------------------------------------------------------------

ResourcePileExtractorBehavior* FoodPlaceBehavior::GetSourcePileExtractor(WorkerBehavior* waiter) {
    const ChefBarBehavior* bar = chefBar.Get();
    EntityStorageExtractorBehavior* intake = ingredientsExtractor.Get();
    // Serving wins when a dish is ready and a table can take it. It is also chosen when the intake
    // is absent, closed or full, since more fillets would have nowhere to go. With 2 dishes and a
    // waiting table the waiter serves; with 0 dishes and room at the intake he fetches fillets;
    // with 0 dishes and a full intake he is sent to the dish pile anyway.
    const bool serve = (bar && bar->OutCount() >= 1 && bar->HasAvailableTableExtractor()) ||
                       !(intake && intake->IsAvailableAndNotFull());
    EntityStorageBehavior* stack = waiter ? waiter->Storage() : nullptr;
    if (serve) {
        // The loop is stored on the waiter because GetBestTargetExtractor,
        // GetTargetRequirementLimit and HasAvailableExtractor branch on it; they answer for the
        // previous trip until a source has been chosen.
        if (waiter) waiter->SetCurrentLoop(WorkerLoop::Second);
        if (stack) stack->SetRequiredResource(DishType());
        return readyDishSourceExtractor.Get();
    }
    if (waiter) waiter->SetCurrentLoop(WorkerLoop::First);
    if (stack) stack->SetRequiredResource(ResourceType::Fish_Fillet);
    return readyIngredientsSourceExtractor.Get();
}

EntityStorageExtractorBehavior* FoodPlaceBehavior::GetBestTargetExtractor(WorkerBehavior* waiter) {
    // Anything but the Second loop, a null waiter included, is sent to the fillet intake.
    if (waiter && waiter->CurrentLoop() == WorkerLoop::Second) {
        const ChefBarBehavior* bar = chefBar.Get();
        return bar ? bar->GetTableExtractor() : nullptr;
    }
    return ingredientsExtractor.Get();
}

std::int32_t FoodPlaceBehavior::GetTargetRequirementLimit(WorkerBehavior* waiter) {
    const ChefBarBehavior* bar = chefBar.Get();
    std::int32_t wanted = 0;
    if (waiter && waiter->CurrentLoop() == WorkerLoop::Second) {
        const FoodPlaceTable* table = bar ? bar->GetTargetTable() : nullptr;
        const FoodPlaceCustomerBehavior* guest = table ? table->Customer() : nullptr;
        // Without a guest at the target table one dish is enough.
        wanted = guest ? guest->WaitingForFoodAmount() : 1;
    } else if (bar) {
        wanted = bar->InMaxCount() - bar->InCount();
    }
    // The limit is at least 1, so a full bar does not yield a load of zero. Otherwise the stack
    // caps it: a guest wanting 5 from a waiter with capacity 3 gives 3, and a bar with 4 of 10
    // fillets wants 6, which also becomes 3.
    if (wanted <= 0) return 1;
    const EntityStorageBehavior* stack = waiter ? waiter->Storage() : nullptr;
    return stack ? std::min(wanted, stack->Capacity()) : wanted;
}

bool FoodPlaceBehavior::HasAvailableExtractor(WorkerBehavior* waiter) {
    const PierBehavior* dock = pier.Get();
    const EntityStorageBehavior* stack = waiter ? waiter->Storage() : nullptr;
    // In a rush a waiter with a dish in hand always has somewhere to go.
    if (dock && dock->IsWorkersRushActive() && stack && ResourceManager::IsSushi(stack->CurrentResourceType()))
        return true;
    if (waiter && waiter->CurrentLoop() == WorkerLoop::Second) {
        const ChefBarBehavior* bar = chefBar.Get();
        return bar && bar->HasAvailableTableExtractor();
    }
    EntityStorageExtractorBehavior* intake = ingredientsExtractor.Get();
    return intake && intake->IsAvailableAndNotFull();
}

void FoodPlaceBehavior::RemoveWorkerFromPileExtractor(WorkerBehavior* waiter) {
    // The waiter may be registered at either station's pile, so both are told.
    if (ChefConverterBehavior* station = converter.Get()) station->RemoveWorkerFromExtractor(waiter);
    if (ChefBarBehavior* bar = chefBar.Get()) bar->RemoveWorkerFromExtractor(waiter);
}

// --- The player's nearest offers -----------------------------------------------------------------

UpgradePurchaseZoneBehavior* FoodPlaceBehavior::GetClosestUpgradePoint() {
    return NearestToPlayer<UpgradePurchaseZoneBehavior>({converterUpgradePoint.Get(),
                                                         foodPlaceWorkersUpgradePoint.Get(),
                                                         chefBarUpgradePoint.Get()});
}

std::int32_t FoodPlaceBehavior::GetTheMostExpenciveUpgradePrice() {
    const std::int32_t highest =
        std::max({OfferedPrice(converterUpgrade), OfferedPrice(chefBarUpgrade), OfferedPrice(foodPlaceWorkersUpgrade)});
    // With offers of 200, 0 and 350 the result is 350; when no offer is above zero, the default
    // price stands in so that callers still get a usable amount.
    return highest > 0 ? highest : PierBehavior::DEFAULT_UPGRADE_PRICE;
}

// --- Chef preview and coffee ---------------------------------------------------------------------

void FoodPlaceBehavior::PlayChefAnimation() {
    engine::GameObject* chef = chefPreview.Get();
    const engine::Transform* from = startPosition.Get();
    const engine::Transform* to = targetPosition.Get();
    // All three are needed: the figure and both ends of its walk. With one of them unset nothing
    // is shown.
    if (!chef || !from || !to) return;
    chef->SetActive(true);
    // The figure is put back at the start each time, because the previous walk left it at the
    // target.
    chef->GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
    if (engine::Animator* a = chefPreviewAnimator.Get()) a->SetTrigger("Carry");
    engine::Ref<engine::GameObject> chefRef(chef);
    tweens.push_back(
        TweenExtensions::DOMove(chef->GetTransform(), to->Position(), CHEF_WALK_TIME)->OnComplete([chefRef] {
            // The figure is hidden on arrival. The callback checks its own Ref, since the figure
            // may be destroyed before the walk ends.
            if (engine::GameObject* g = chefRef.Get()) g->SetActive(false);
        }));
}

void FoodPlaceBehavior::DisableChefPreview() {
    if (engine::GameObject* chef = chefPreview.Get()) chef->SetActive(false);
}

void FoodPlaceBehavior::StartCoffeeEffect() {
    if (WorkersManager* waiters = foodPlaceWorkersManager.Get()) waiters->StartCoffeeEffect();
}

void FoodPlaceBehavior::CompleteCoffeeEffect() {
    if (WorkersManager* waiters = foodPlaceWorkersManager.Get()) waiters->CompleteCoffeeEffect();
}

}  // namespace Brightwell::HarborFalcon
