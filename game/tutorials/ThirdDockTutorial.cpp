/*
 * Drives the food place's lesson as a chain of event handlers. OnTutorialStarted enters at the
 * saved step, and from there each handler counts its items, stops its own listener, moves the
 * camera and arrow, and starts the listener for the next handler. The stage constants are coarser
 * than the chain: everything from the first fish to the dish on the table happens within
 * STAGE_CONVERTER. Handlers and camera callbacks therefore check Progress() first, so that a late
 * event cannot act on a stage already left.
 */
#include "game/tutorials/ThirdDockTutorial.h"

#include "engine/core/GameObject.h"
#include "game/characters/FoodPlaceTable.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/economy/StorageBehavior.h"
#include "game/port/ChefBarBehavior.h"
#include "game/port/ChefConverterBehavior.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/FoodPlacePierBehavior.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"

namespace Brightwell::HarborFalcon {

namespace {

bool IsSushi(ResourceType type) {
    return type == ResourceType::Sushi_1 || type == ResourceType::Sushi_2 || type == ResourceType::Sushi_3;
}

}  // namespace

// A pier of another kind leaves the reference null, and OnTutorialStarted then returns before it
// runs a step.
void ThirdDockTutorial::LinkPier(PierBehavior& pier) { pierBehavior = dynamic_cast<FoodPlacePierBehavior*>(&pier); }

// The listeners hold a bare this, so they are stopped before the component goes out of use.
void ThirdDockTutorial::OnDisable() {
    StopListening();
    DockTutorial::OnDisable();
}

void ThirdDockTutorial::StopListening() {
    for (Listening* l : {&shipInstalled, &stackStored, &stackWithdrawn, &intake, &workersBought}) l->Stop();
}

// The base calls this from FinishTutorial only for a tutorial running in this session. It leaves
// the waiters' zone alone, which is why the code here follows FinishTutorial with Unpadlock.
void ThirdDockTutorial::OnTutorialFinished() {
    StopListening();
    HideArrow();
    DisableLineArrow();
}

// First link of the lookup chain from pier to food place to chef bar to table. A missing link
// gives null all the way down, so callers test only the end they need.
FoodPlaceBehavior* ThirdDockTutorial::FoodPlace() const {
    const FoodPlacePierBehavior* pier = pierBehavior.Get();
    return pier ? pier->FoodPlaceBeh() : nullptr;
}

ChefBarBehavior* ThirdDockTutorial::ChefBar() const {
    const FoodPlaceBehavior* place = FoodPlace();
    return place ? place->ChefBar() : nullptr;
}

// Index 0 is the table that gets the first dish, index 1 the one whose lock is shown at the end.
// An index past the list gives null.
FoodPlaceTable* ThirdDockTutorial::Table(std::size_t index) const {
    const ChefBarBehavior* bar = ChefBar();
    return bar && index < bar->tables.size() ? bar->tables[index].Get() : nullptr;
}

// Runs at the start of each of the three teaching stages, so a resumed game holds back the same
// things as a fresh one: the workers' zone, the second table's lock sign and the waiters' zone.
void ThirdDockTutorial::Hold() {
    if (FoodPlacePierBehavior* pier = pierBehavior.Get()) Withdraw(pier->WorkersUpgradePoint());
    if (FoodPlaceTable* locked = Table(1))
        if (LockedByXPIndicatorCanvas* sign = locked->LockedByXPIndicator()) sign->GetGameObject()->SetActive(false);
    if (FoodPlaceBehavior* place = FoodPlace())
        if (UpgradePurchaseZoneBehavior* waiters = place->foodPlaceWorkersUpgradePoint.Get()) waiters->LockZone();
}

void ThirdDockTutorial::Unpadlock() {
    if (FoodPlaceBehavior* place = FoodPlace())
        if (UpgradePurchaseZoneBehavior* waiters = place->foodPlaceWorkersUpgradePoint.Get()) waiters->UnlockZone();
}

// Old listeners are stopped first, so starting again does not leave a handler from the previous
// run counting beside the new one.
void ThirdDockTutorial::OnTutorialStarted(int step) {
    StopListening();
    FoodPlacePierBehavior* pier = pierBehavior.Get();
    if (!pier) return;
    if (IsPastFirstStep(step, pier->ShipUpgradePoint())) {
        FinishTutorial();
        Unpadlock();
        return;
    }
    switch (step) {
        case STAGE_BOAT_PURCHASE: {
            Hold();
            // The boat zone stays away during the chef's shot; FocusAndOfferBoat brings it in from
            // the last callback below.
            Withdraw(pier->ShipUpgradePoint());
            if (ChefBarBehavior* bar = ChefBar()) bar->GetGameObject()->SetActive(false);
            FoodPlaceBehavior* place = FoodPlace();
            // Without a food place the camera looks at the pier instead, so the callbacks that
            // lead to the boat step still have a focus to run from.
            const engine::Vector3 chef = place ? place->ChefPreviewCameraTargetPos() : PositionOf(pier);
            Focus(
                chef, CHEF_FOCUS_TIME, nullptr,
                [this] {
                    if (FoodPlaceBehavior* p = FoodPlace()) p->PlayChefAnimation();
                },
                [this] {
                    // The bar was hidden before the shot and has to come back whatever the step is
                    // by now, so this stands ahead of the progress check, which guards only the
                    // boat offer.
                    if (ChefBarBehavior* bar = ChefBar()) {
                        bar->GetGameObject()->SetActive(true);
                        bar->StartConverting();
                    }
                    FoodPlacePierBehavior* dock = pierBehavior.Get();
                    if (!dock || Progress() != STAGE_BOAT_PURCHASE) return;
                    // The boat zone after the chef's shot; its part can come only once it is offered.
                    FocusAndOfferBoat(engine::Ref<PierBehavior>(dock), ZONE_FOCUS_TIME, STAGE_BOAT_PURCHASE,
                                      shipInstalled, [this] { OnBoatPurchased(); });
                });
            break;
        }
        // Only the stage is saved, not the four item counts. A game loaded anywhere between the
        // first fish and the served dish starts again at the ship with the counts at zero.
        case STAGE_CONVERTER:
            Hold();
            DisableLineArrow();
            FocusShip(STEP_FOCUS_TIME);
            break;
        case STAGE_WORKER_HIRE:
            Hold();
            HireWorker();
            break;
        case STAGE_TEST:
            FinishTutorial();
            Unpadlock();
            break;
        default: break;
    }
}

// Shared by the boat purchase and by a resume. Listening starts at once rather than after the
// camera's visit, so fish picked up during the shot count too.
void ThirdDockTutorial::FocusShip(float freezeTime) {
    Focus(ShipPosition(pierBehavior.Get()), freezeTime, nullptr, [this] {
        if (Progress() == STAGE_CONVERTER) Mark(ShipPosition(pierBehavior.Get()));
    });
    if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage())
        stackStored.Start(stack, stack->OnItemStored, [this](ResourceType type) { OnPlayerPickedFish(type); });
}

// The step moves on before FocusShip, because both its arrow callback and OnPlayerPickedFish do
// nothing outside STAGE_CONVERTER.
void ThirdDockTutorial::OnBoatPurchased() {
    if (Progress() != STAGE_BOAT_PURCHASE) return;
    shipInstalled.Stop();
    SetProgress(STAGE_CONVERTER);
    HideArrow();
    DisableLineArrow();
    FocusShip(STEP_FOCUS_TIME);
}

void ThirdDockTutorial::OnPlayerPickedFish(ResourceType type) {
    const FoodPlacePierBehavior* pier = pierBehavior.Get();
    // Other resources on the player's stack do not count, only the dock's own base type.
    if (Progress() != STAGE_CONVERTER || !pier || type != pier->BaseResourceType()) return;
    // With FISH_TO_PICK at 7, the first six fish return here and the seventh goes on to the fillet
    // station.
    if (++fishesPickedAmount < FISH_TO_PICK) return;
    stackStored.Stop();
    HideArrow();
    DisableLineArrow();
    FoodPlaceBehavior* place = FoodPlace();
    EntityStorageExtractorBehavior* station = place ? place->IntoConverterExtractor() : nullptr;
    // The callback looks the food place up again instead of keeping the station pointer, which
    // might no longer be valid when the camera arrives.
    Focus(PositionOf(station), STEP_FOCUS_TIME, nullptr, [this] {
        FoodPlaceBehavior* p = FoodPlace();
        if (p && Progress() == STAGE_CONVERTER) Mark(PositionOf(p->IntoConverterExtractor()), FOOD_ARROW_HEIGHT);
    });
    if (station)
        intake.Start(station, station->OnResourceExtracted, [this](ResourceBehavior* item) {
            if (item) OnFishAddedToConverter(item->Type());
        });
}

void ThirdDockTutorial::OnFishAddedToConverter(ResourceType type) {
    const FoodPlacePierBehavior* pier = pierBehavior.Get();
    if (Progress() != STAGE_CONVERTER || !pier || type != pier->BaseResourceType()) return;
    // Counts items the station has taken in, apart from the pickup count: with FISH_INTO_STATION
    // at 8, the eighth intake moves the lesson on.
    if (++fishesPlacedToConverterAmount < FISH_INTO_STATION) return;
    intake.Stop();
    HideArrow();
    DisableLineArrow();
    FoodPlaceBehavior* place = FoodPlace();
    const ChefConverterBehavior* station = place ? place->Converter() : nullptr;
    // The arrow to the station's product waits for the third callback, so it appears after the
    // long look at the station and not on arrival.
    Focus(PositionOf(station), STATION_FOCUS_TIME, nullptr, nullptr, [this] {
        FoodPlaceBehavior* p = FoodPlace();
        ChefConverterBehavior* s = p ? p->Converter() : nullptr;
        if (s && Progress() == STAGE_CONVERTER) Mark(PositionOf(s->ProductExtractor()), FOOD_ARROW_HEIGHT);
    });
    // The same listener that counted fish now counts fillets. This is possible because
    // OnPlayerPickedFish stopped it before handing over.
    if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage())
        stackStored.Start(stack, stack->OnItemStored, [this](ResourceType t) { OnPlayerPickedFilets(t); });
}

void ThirdDockTutorial::OnPlayerPickedFilets(ResourceType type) {
    if (Progress() != STAGE_CONVERTER || type != ResourceType::Fish_Fillet) return;
    if (++filetsPickedAmount < FILLETS_TO_PICK) return;
    stackStored.Stop();
    HideArrow();
    DisableLineArrow();
    ChefBarBehavior* bar = ChefBar();
    StorageBehavior* pile = bar ? bar->ingredientsStorage.Get() : nullptr;
    // The arrow goes to the ingredients pile, or to the bar itself if there is none. The casts
    // give both branches of the conditional one common type.
    Focus(PositionOf(pile ? static_cast<engine::Component*>(pile) : bar), STEP_FOCUS_TIME, nullptr, [this] {
        ChefBarBehavior* b = ChefBar();
        StorageBehavior* p = b ? b->ingredientsStorage.Get() : nullptr;
        if (b && Progress() == STAGE_CONVERTER)
            Mark(PositionOf(p ? static_cast<engine::Component*>(p) : b), FOOD_ARROW_HEIGHT);
    });
    FoodPlaceBehavior* place = FoodPlace();
    // Reuses intake, free since the station step, for the bar's ingredient zone. The count is of
    // fillets that zone takes, so fillets put down elsewhere do not add to it.
    if (EntityStorageExtractorBehavior* zone = place ? place->IngredientsExtractor() : nullptr)
        intake.Start(zone, zone->OnResourceExtracted, [this](ResourceBehavior* item) {
            if (item) OnFilletPlaced(item->Type());
        });
}

void ThirdDockTutorial::OnFilletPlaced(ResourceType type) {
    if (Progress() != STAGE_CONVERTER || type != ResourceType::Fish_Fillet) return;
    if (++filetsDeliveredAmount < FILLETS_TO_BAR) return;
    intake.Stop();
    HideArrow();
    DisableLineArrow();
    // Unlike the earlier steps, listening for the dish begins only in the callback, so whatever
    // the player picks up while the camera rests on the bar does not end the step.
    Focus(PositionOf(ChefBar()), STATION_FOCUS_TIME, nullptr, nullptr, [this] {
        ChefBarBehavior* bar = ChefBar();
        if (!bar || Progress() != STAGE_CONVERTER) return;
        const ResourcePileExtractorBehavior* dishes = bar->DishExtractor();
        Mark(dishes ? PositionOf(dishes) : PositionOf(bar), FOOD_ARROW_HEIGHT);
        if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage())
            stackStored.Start(stack, stack->OnItemStored, [this](ResourceType t) { OnPlayerPickedSushi(t); });
    });
}

// The type is not looked at: the first item stored on the stack after listening began moves the
// lesson to the table.
void ThirdDockTutorial::OnPlayerPickedSushi(ResourceType) {
    if (Progress() != STAGE_CONVERTER) return;
    stackStored.Stop();
    HideArrow();
    DisableLineArrow();
    if (FoodPlaceTable* first = Table(0)) Mark(PositionOf(first), FOOD_ARROW_HEIGHT);
    if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage())
        stackWithdrawn.Start(stack, stack->OnItemWithdrawn, [this](ResourceType t) { OnSushiPlacedOnTable(t); });
}

void ThirdDockTutorial::OnSushiPlacedOnTable(ResourceType type) {
    // Fish or fillets leaving the stack are ignored; one sushi of the three kinds is enough.
    if (Progress() != STAGE_CONVERTER || !IsSushi(type)) return;
    stackWithdrawn.Stop();
    HideArrow();
    DisableLineArrow();
    // Saved before the camera moves, so a game closed during the shot resumes at the hiring step
    // and OnWorkerHired accepts the purchase.
    SetProgress(STAGE_WORKER_HIRE);
    Focus(PositionOf(Table(0)), TABLE_FOCUS_TIME, nullptr, nullptr, [this] { HireWorker(); });
    // The waiters' zone opens as soon as the dish is served. A resume at the hiring step locks it
    // again through Hold, until OnWorkerHired opens it.
    Unpadlock();
}

void ThirdDockTutorial::HireWorker() {
    FocusAndOfferWorkers(engine::Ref<PierBehavior>(pierBehavior.Get()), STEP_FOCUS_TIME, workersBought,
                         [this] { OnWorkerHired(); });
}

void ThirdDockTutorial::OnWorkerHired() {
    if (Progress() != STAGE_WORKER_HIRE) return;
    workersBought.Stop();
    HideArrow();
    // The sign that Hold switched off returns only while the table's item is still locked by
    // experience; for an unlocked table it stays hidden.
    if (FoodPlaceTable* locked = Table(1); locked && !ExperienceController::IsItemUnlocked(locked->lockedByXpItem))
        if (LockedByXPIndicatorCanvas* sign = locked->LockedByXPIndicator()) {
            // The camera callback may run after the sign is destroyed, so it holds a checked
            // reference and not the raw pointer.
            const engine::Ref<LockedByXPIndicatorCanvas> shown(sign);
            sign->FocusCamera([shown] {
                if (LockedByXPIndicatorCanvas* s = shown.Get()) {
                    s->GetGameObject()->SetActive(true);
                    s->Show();
                }
            });
        }
    FinishTutorial();
    Unpadlock();
    if (HarborBehavior* harbor = LevelController::Harbor()) {
        // The tutorial is already finished here, so this callback depends on the harbour alone and
        // captures no this.
        const engine::Ref<HarborBehavior> port(harbor);
        TutorialCamera::Focus(harbor->NextWorldTravelPointPosition(), STEP_FOCUS_TIME, nullptr, [port] {
            if (HarborBehavior* h = port.Get()) h->ActivateNextWorldPoint(true);
        });
    }
}

}  // namespace Brightwell::HarborFalcon
