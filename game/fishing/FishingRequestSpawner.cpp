/*
 * Times the gap between requests with a routine run by the controller. Activate draws a due time
 * and starts Timer, which ends itself after posting one request, so the next one needs another
 * Activate.
 */
#include "game/fishing/FishingRequestSpawner.h"

#include "engine/core/Time.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingCustomerBehavior.h"
#include "game/fishing/FishingRandom.h"

namespace Brightwell::HarborFalcon::Fishing {

void FishingRequestSpawner::Initialise(FishingController* controller) {
    // Stop needs the controller that started the timer, so it runs before the pointer is replaced.
    Stop();
    fishingController = controller;
}

void FishingRequestSpawner::Stop() {
    if (timer && fishingController) fishingController->StopRoutine(timer);
    timer = {};
    isActive = false;
}

void FishingRequestSpawner::DrawNext() {
    nextSpawnTime = engine::Time::TimeAsDouble() + FishingRandom::Range(minSpawnDelay, maxSpawnDelay);
}

void FishingRequestSpawner::Activate() {
    if (isActive || !fishingController) return;
    isActive = true;
    DrawNext();
    timer = fishingController->StartRoutine(Timer());
}

void FishingRequestSpawner::OnMoneyPicked() {
    // While a wait is running, a pickup draws its due time again: with the default delays, a
    // pickup at second 100 moves it to between 160 and 280.
    if (!isActive) Activate();
    else DrawNext();
}

engine::Routine FishingRequestSpawner::Timer() {
    while (isActive) {
        co_await engine::Wait::Frames(CHECK_FRAMES);
        FishingController* controller = fishingController;
        const FishingCustomerBehavior* customer = controller ? controller->FishingCustomer() : nullptr;
        const MoneyStackBehaviour* stack = customer ? customer->MoneyStack() : nullptr;
        if (engine::Time::TimeAsDouble() < nextSpawnTime || (stack && stack->Amount() > 0)) continue;
        // Not while the fishing offer's window is open: its request would find one running.
        if (controller->RV().IsOpen()) continue;
        controller->DisableRewardedObject();
        co_await engine::Wait::Seconds(OFFER_HIDE_TIME);
        controller->ActivateRequest(requestFishesAmount);
        DrawNext();
        // Activate refuses to start while this is set.
        isActive = false;
        timer = {};
        co_return;
    }
}

}  // namespace Brightwell::HarborFalcon::Fishing
