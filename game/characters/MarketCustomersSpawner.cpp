/*
 * Keeps a market supplied with shoppers taken from a pool. StartSpawning stores the market and
 * starts one routine, which waits for the tutorial gate and then checks at a fixed interval
 * whether another customer may come. Each spawned customer shares that market and joins the list
 * through which shoppers are hidden, shown and told of market changes, until OnCustomerReset takes
 * it off.
 */
#include "game/characters/MarketCustomersSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/PoolManager.h"
#include "game/characters/IMarketCustomersGate.h"
#include "game/characters/MarketCustomerBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

void MarketCustomersSpawner::Awake() {
    CustomersSpawnArea::Awake();
    marketCustomersPool = PoolManager::GetPoolByName(POOL_NAME);
}

void MarketCustomersSpawner::StartSpawning(std::shared_ptr<MarketCustomerMarket> newMarket) {
    // A later call is ignored even with another market. A null market leaves spawnStarted false,
    // so a proper call can still follow.
    if (spawnStarted) return;
    if (!newMarket) {
        engine::Log::ErrorF("[Market Customers]: '{}' was started without a market; nobody comes.",
                            GetGameObject()->Name());
        return;
    }
    market = std::move(newMarket);
    spawnStarted = true;
    spawnRoutine = StartRoutine(SpawnRoutine());
}

engine::Routine MarketCustomersSpawner::SpawnRoutine() {
    nextSpawnTime = 0;
    engine::RoutineHandle gate = StartRoutine(WaitForBoatToBePurchased());
    // The gate holds back only the start: once it has opened, the loop below does not ask it
    // again.
    co_await engine::Wait::For(gate);
    while (true) {
        if (activeMarketCustomers < maxMarketCustomers && IsSpawnDue()) SpawnCustomer();
        co_await engine::Wait::Seconds(CHECK_INTERVAL);
    }
}

engine::Routine MarketCustomersSpawner::WaitForBoatToBePurchased() {
    co_await engine::Wait::NextFrame();
    // The market dock's tutorial leaves its first step once the new boat part is installed.
    while (!IsGateOpen()) co_await engine::Wait::Seconds(CHECK_INTERVAL);
}

// The tutorials answer the gate (IMarketCustomersGate); without them it is open, said once
// per spawner.
bool MarketCustomersSpawner::IsGateOpen() {
    if (const IMarketCustomersGate* gate = Collaborator<IMarketCustomersGate>::Get()) return gate->IsGateOpen();
    if (!gateUnansweredLogged) {
        engine::Log::WarningF("[Market Customers]: nothing holds the customers of '{}' back; they come at once.",
                              GetGameObject()->Name());
        gateUnansweredLogged = true;
    }
    return true;
}

void MarketCustomersSpawner::SpawnCustomer() {
    // Looks the pool up again when Awake found none, so a pool that turns up later is still used.
    if (!marketCustomersPool) marketCustomersPool = PoolManager::GetPoolByName(POOL_NAME);
    Pool* pool = marketCustomersPool;
    engine::GameObject* g = pool ? pool->GetPooledObject(true) : nullptr;
    if (!g) {
        engine::Log::ErrorF("[Market Customers]: the pool \"{}\" gives no customer.", POOL_NAME);
        // A failed try also sets the next spawn time, as a successful one does.
        ScheduleNextSpawn();
        return;
    }
    auto* customer = g->GetComponent<MarketCustomerBehavior>();
    if (!customer) {
        engine::Log::ErrorF("[Market Customers]: '{}' of the pool \"{}\" is no market customer.", g->Name(), POOL_NAME);
        g->SetActive(false);
        ScheduleNextSpawn();
        return;
    }
    customer->Spawn(GetRandomSpawnPoint(), true);
    customer->StartBehaviour(market);
    ++activeMarketCustomers;
    ScheduleNextSpawn();
    customersList.emplace_back(customer);
    // A newcomer follows the current hidden state, so ShowCustomers later reveals it with the
    // rest.
    if (isCustomersHidden) customer->Hide();
}

// A market customer calls this when it leaves its stall for the counter, so the limit does not
// count those queueing or walking home, and hiding no longer reaches them. The floor at 0 keeps a
// surplus call from raising the number allowed in.
void MarketCustomersSpawner::OnCustomerReset(CustomerBehavior* customer) {
    activeMarketCustomers = std::max(0, activeMarketCustomers - 1);
    auto it = std::find_if(customersList.begin(), customersList.end(),
                           [customer](const auto& r) { return r.Get() == customer; });
    if (it != customersList.end()) customersList.erase(it);
}

void MarketCustomersSpawner::HideCustomers() {
    isCustomersHidden = true;
    for (const auto& r : customersList)
        if (CustomerBehavior* c = r.Get()) c->Hide();
}

void MarketCustomersSpawner::ShowCustomers() {
    isCustomersHidden = false;
    for (const auto& r : customersList)
        if (CustomerBehavior* c = r.Get()) c->Show();
}

void MarketCustomersSpawner::OnMarketUpdated() {
    // A copy: a customer's reaction must not change the list being walked.
    const std::vector<engine::Ref<CustomerBehavior>> listed = customersList;
    for (const auto& r : listed)
        if (CustomerBehavior* c = r.Get()) c->OnMarketUpdated();
}

CustomerBehavior* MarketCustomersSpawner::GetCustomer(int index) const {
    if (customersList.empty()) return nullptr;
    const int n = static_cast<int>(customersList.size());
    // Wraps any index into the list, negative ones too: with 3 customers, 4 gives 1, and -1 gives
    // (-1 + 3) % 3 = 2, the last.
    return customersList[static_cast<size_t>(((index % n) + n) % n)].Get();
}

}  // namespace Brightwell::HarborFalcon
