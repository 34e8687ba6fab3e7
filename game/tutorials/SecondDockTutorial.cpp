/*
 * Leads the player through buying a boat, picking up fish, delivering them and hiring a worker.
 * The saved step picks the entry point in OnTutorialStarted; from there event handlers carry it
 * on, each checking the current step, stopping its own listener and setting up what follows.
 * LinkPier has to supply a market pier first, since the start does nothing without one. Picking up
 * and delivering share one saved step.
 */
#include "game/tutorials/SecondDockTutorial.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/ResourcePileExtractorBehavior.h"
#include "game/economy/SimpleEntityStorageBehavior.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/StallBehavior.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"

namespace Brightwell::HarborFalcon {

// A dock of another type leaves the link null.
void SecondDockTutorial::LinkPier(PierBehavior& pier) { pierBehavior = dynamic_cast<MarketPierBehavior*>(&pier); }

void SecondDockTutorial::OnDisable() {
    // Stopped before the base class runs, so no handler that captured this fires into a disabled
    // tutorial.
    StopListening();
    DockTutorial::OnDisable();
}

void SecondDockTutorial::StopListening() {
    // A listener added to this tutorial has to join the list, since start, finish and disable rely
    // on it to drop them all.
    for (Listening* l : {&shipInstalled, &fishStored, &stackEmptied, &workersBought}) l->Stop();
}

void SecondDockTutorial::OnTutorialFinished() {
    StopListening();
    HideArrow();
    DisableLineArrow();
}

void SecondDockTutorial::OnTutorialStarted(int step) {
    StopListening();
    MarketPierBehavior* pier = pierBehavior.Get();
    if (!pier) return;
    // Tested before the switch, so no stage is set up for a tutorial that is about to finish.
    if (IsPastFirstStep(step, pier->ShipUpgradePoint())) {
        FinishTutorial();
        return;
    }
    switch (step) {
        case STAGE_BOAT_PURCHASE: {
            Withdraw(pier->WorkersUpgradePoint());
            Withdraw(pier->ShipUpgradePoint());
            FocusAndOfferBoat(engine::Ref<PierBehavior>(pier), ZONE_FOCUS_TIME, STAGE_BOAT_PURCHASE, shipInstalled,
                              [this] { OnBoatPurchased(); });
            break;
        }
        case STAGE_RAW_STALL:
            Withdraw(pier->WorkersUpgradePoint());
            DisableLineArrow();
            // The callback fetches the pier again through the Ref instead of keeping the local
            // pointer, which may be stale by the time it runs.
            Focus(ShipPosition(pier), ZONE_FOCUS_TIME, nullptr, [this] { Mark(ShipPosition(pierBehavior.Get())); });
            // Does not wait for the focus, so fish picked up meanwhile count. A restart during
            // delivery also enters here and listens for pickups again.
            ListenForFish();
            break;
        case STAGE_WORKER_HIRE:
            Withdraw(pier->WorkersUpgradePoint());
            HireWorker(STALL_FOCUS_TIME);
            break;
        case STAGE_TEST: FinishTutorial(); break;
        default: break;
    }
}

void SecondDockTutorial::OnBoatPurchased() {
    if (Progress() != STAGE_BOAT_PURCHASE) return;
    shipInstalled.Stop();
    // The step has to change before listening begins, because OnPlayerPickedFish ignores fish at
    // any other step.
    SetProgress(STAGE_RAW_STALL);
    HideArrow();
    Mark(ShipPosition(pierBehavior.Get()));
    ListenForFish();
}

void SecondDockTutorial::ListenForFish() {
    if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage())
        fishStored.Start(stack, stack->OnItemStored, [this](ResourceType type) { OnPlayerPickedFish(type); });
}

void SecondDockTutorial::OnPlayerPickedFish(ResourceType type) {
    if (Progress() != STAGE_RAW_STALL || type != FISH) return;
    // Only FISH raises the count. If FISH_TO_CARRY were 3, the first two would return here and the
    // third would go on to the delivery.
    if (++fishesPickedAmount < FISH_TO_CARRY) return;
    fishStored.Stop();
    HideArrow();
    DisableLineArrow();
    MarketPierBehavior* pier = pierBehavior.Get();
    MarketPlaceBehavior* market = pier ? pier->MarketplaceBehavior() : nullptr;
    StallBehavior* stall = market ? market->StallAt(0) : nullptr;
    // Prefers the stall's customer extractor, then the stall, and below that the market. The cast
    // gives both branches one pointer type.
    const engine::Component* pickUp = stall && stall->MarketCustomerExtractor()
                                          ? static_cast<const engine::Component*>(stall->MarketCustomerExtractor())
                                          : stall;
    Focus(PositionOf(pickUp ? pickUp : market), STALL_FOCUS_TIME, nullptr, [this] {
        MarketPierBehavior* dock = pierBehavior.Get();
        MarketPlaceBehavior* place = dock ? dock->MarketplaceBehavior() : nullptr;
        StallBehavior* first = place ? place->StallAt(0) : nullptr;
        // The delivery may be over before this callback runs; without the step check it would mark
        // the stall during the hiring stage.
        if (!first || Progress() != STAGE_RAW_STALL) return;
        Mark(first->MarketCustomerExtractor() ? PositionOf(first->MarketCustomerExtractor()) : PositionOf(first));
    });
    // Starts only once enough fish were picked, so emptying the stack earlier does not count as a
    // delivery.
    if (SimpleEntityStorageBehavior* stack = PlayerBehavior::Storage())
        stackEmptied.Start(stack, stack->OnEmptied, [this] { OnPlayerDeliveredAllFishes(); });
}

void SecondDockTutorial::OnPlayerDeliveredAllFishes() {
    if (Progress() != STAGE_RAW_STALL) return;
    stackEmptied.Stop();
    HideArrow();
    DisableLineArrow();
    // Set before the offer is made, as OnWorkerHired does nothing at an earlier step.
    SetProgress(STAGE_WORKER_HIRE);
    HireWorker(STALL_FOCUS_TIME);
}

// Used both when resuming at the hiring step and straight after the delivery.
void SecondDockTutorial::HireWorker(float focusTime) {
    FocusAndOfferWorkers(engine::Ref<PierBehavior>(pierBehavior.Get()), focusTime, workersBought,
                         [this] { OnWorkerHired(); });
}

void SecondDockTutorial::OnWorkerHired() {
    if (Progress() != STAGE_WORKER_HIRE) return;
    workersBought.Stop();
    FinishTutorial();
}

}  // namespace Brightwell::HarborFalcon
