#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/CustomersSpawnArea.h"
#include "game/characters/MarketCustomerMarket.h"

namespace Brightwell {
class Pool;
}

namespace Brightwell::HarborFalcon {

class MarketPlaceBehavior;

// Brings market customers into the port: every half second, while fewer than the limit are
// shopping, one comes out of the pool "Market Customer" at a random point of the spawn box,
// 3 to 5 s after the previous one. A customer counts from its spawn until its basket is full;
// those queueing, being packed or leaving no longer do. Nothing spawns before the market
// dock's tutorial has passed its first step.
class MarketCustomersSpawner final : public CustomersSpawnArea {
public:
    static constexpr const char* POOL_NAME = "Market Customer";

    // Authored, in declaration order.
    std::int32_t maxMarketCustomers = 4;

    void Awake() override;

    // The first call remembers the market and starts spawning; later calls do nothing. The
    // game's market is wrapped in a MarketCustomerMarketLink; that overload lives with the link,
    // in the port.
    void StartSpawning(MarketPlaceBehavior* marketPlace);
    void StartSpawning(std::shared_ptr<MarketCustomerMarket> market);

    // The customer no longer counts against the limit.
    void OnCustomerReset(CustomerBehavior* customer);
    void HideCustomers();
    void ShowCustomers();
    bool IsCustomerRequried() const { return activeMarketCustomers < maxMarketCustomers; }
    // Every listed customer reacts to the market's change.
    void OnMarketUpdated();
    void RedirectCustomersToNewMarket() { OnMarketUpdated(); }

    const std::vector<engine::Ref<CustomerBehavior>>& GetCustomers() const { return customersList; }
    // The listed customer at index modulo the list's length; null for an empty list.
    CustomerBehavior* GetCustomer(int index) const;
    int CurrentCustomersAmount() const { return static_cast<int>(customersList.size()); }
    int ActiveMarketCustomers() const { return activeMarketCustomers; }
    bool SpawnStarted() const { return spawnStarted; }
    bool IsCustomersHidden() const { return isCustomersHidden; }
    MarketCustomerMarket* Market() const { return market.get(); }
    Pool* CustomersPool() const { return marketCustomersPool; }

    template <class V>
    void Fields(V& v) {
        v("maxMarketCustomers", maxMarketCustomers);
        v("spawnZone", spawnZone);
    }

private:
    engine::Routine SpawnRoutine();
    engine::Routine WaitForBoatToBePurchased();
    bool IsGateOpen();
    void SpawnCustomer();

    std::vector<engine::Ref<CustomerBehavior>> customersList;
    Pool* marketCustomersPool = nullptr;  // owned by the pool registry, which outlives the level
    std::shared_ptr<MarketCustomerMarket> market;
    bool spawnStarted = false;
    std::int32_t activeMarketCustomers = 0;
    bool isCustomersHidden = false;
    bool gateUnansweredLogged = false;
    engine::RoutineHandle spawnRoutine;
};

}  // namespace Brightwell::HarborFalcon
