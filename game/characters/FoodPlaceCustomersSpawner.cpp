/*
 * Keeps a list of guests and tops it up from a pool. StartSpawning stores the venue and starts an
 * endless routine that compares the list's size with the current limit at each check. Every guest
 * gets the shared venue, and reports back through OnCustomerReset to be taken off the list, which
 * makes room for the next.
 */
#include "game/characters/FoodPlaceCustomersSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/pool/PoolManager.h"
#include "game/characters/FoodPlaceCustomerBehavior.h"

namespace Brightwell::HarborFalcon {

void FoodPlaceCustomersSpawner::Awake() {
    CustomersSpawnArea::Awake();
    foodPlaceCustomersPool = PoolManager::GetPoolByName(POOL_NAME);
}

// A null venue leaves `spawnStarted` false, so a later call with a real one can still start the
// spawning.
void FoodPlaceCustomersSpawner::StartSpawning(std::shared_ptr<FoodPlaceCustomerVenue> newVenue) {
    if (spawnStarted) return;
    if (!newVenue) {
        engine::Log::ErrorF("[Food Place Customers]: '{}' was started without a food place; nobody comes.",
                            GetGameObject()->Name());
        return;
    }
    venue = std::move(newVenue);
    spawnStarted = true;
    spawnRoutine = StartRoutine(SpawnRoutine());
}

// Asked again at every check, so opening the last locked table raises the limit from 1 to
// `maxFoodCustomers` without a restart.
int FoodPlaceCustomersSpawner::CurrentMaxCustomers() const {
    return venue && venue->HasChefBar() && venue->AreAllTablesUnlocked() ? maxFoodCustomers : 1;
}

engine::Routine FoodPlaceCustomersSpawner::SpawnRoutine() {
    nextSpawnTime = 0;
    while (true) {
        // At most one guest comes per check, even when several places are free.
        if (ActiveFoodCustomers() < CurrentMaxCustomers() && IsSpawnDue()) SpawnCustomer();
        co_await engine::Wait::Seconds(CHECK_INTERVAL);
    }
}

void FoodPlaceCustomersSpawner::SpawnCustomer() {
    // A pool that was not found in Awake is looked up again at each spawn.
    if (!foodPlaceCustomersPool) foodPlaceCustomersPool = PoolManager::GetPoolByName(POOL_NAME);
    engine::GameObject* g = foodPlaceCustomersPool ? foodPlaceCustomersPool->GetPooledObject(true) : nullptr;
    // The next time is set before the pool's answer is known, so a failed spawn waits its turn
    // like a good one instead of being retried, with its error, at every check.
    ScheduleNextSpawn();
    if (!g) {
        engine::Log::ErrorF("[Food Place Customers]: the pool \"{}\" gives no customer.", POOL_NAME);
        return;
    }
    auto* customer = g->GetComponent<FoodPlaceCustomerBehavior>();
    if (!customer) {
        engine::Log::ErrorF("[Food Place Customers]: '{}' of the pool \"{}\" is no food-place customer.", g->Name(),
                            POOL_NAME);
        g->SetActive(false);
        return;
    }
    customer->Spawn(GetRandomSpawnPoint(), true);
    customer->StartBehaviour(venue);
    // Listed only once it has been spawned and started, so failed attempts do not count towards
    // the limit.
    customersList.emplace_back(customer);
}

void FoodPlaceCustomersSpawner::OnCustomerReset(CustomerBehavior* customer) {
    // A guest is told twice (when it has paid and when it is back in its pool): only the
    // first finds it listed.
    auto it = std::find_if(customersList.begin(), customersList.end(),
                           [customer](const auto& r) { return r.Get() == customer; });
    if (it != customersList.end()) customersList.erase(it);
}

// Reaches listed guests only: one that has paid and is walking out is already off the list and
// stays visible.
void FoodPlaceCustomersSpawner::HideCustomers() {
    for (const auto& r : customersList)
        if (CustomerBehavior* c = r.Get()) c->Hide();
}

void FoodPlaceCustomersSpawner::ShowCustomers() {
    for (const auto& r : customersList)
        if (CustomerBehavior* c = r.Get()) c->Show();
}

}  // namespace Brightwell::HarborFalcon
