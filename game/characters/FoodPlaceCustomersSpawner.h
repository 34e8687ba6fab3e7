#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/CustomersSpawnArea.h"
#include "game/characters/FoodPlaceCustomerVenue.h"

namespace Brightwell {
class Pool;
}

namespace Brightwell::HarborFalcon {

class FoodPlaceBehavior;

// Brings guests to the food place: every half second, while fewer than the limit are listed,
// one comes out of the pool "Food Place Customer" at a random point of the spawn box, 3 to 5 s
// after the previous one. A guest counts from its spawn until it has eaten and paid. Until the
// food place's first two tables are both open only one guest comes at a time.
class FoodPlaceCustomersSpawner final : public CustomersSpawnArea {
public:
    static constexpr const char* POOL_NAME = "Food Place Customer";

    // Authored, in declaration order.
    std::int32_t maxFoodCustomers = 3;

    void Awake() override;

    // The first call remembers the food place and starts spawning; later calls do nothing. The
    // game's food place is wrapped in a FoodPlaceCustomerVenueLink; that overload lives with
    // the link, in the port.
    void StartSpawning(FoodPlaceBehavior* foodPlace);
    void StartSpawning(std::shared_ptr<FoodPlaceCustomerVenue> venue);

    void OnCustomerReset(CustomerBehavior* customer);
    void HideCustomers();
    void ShowCustomers();
    bool IsCustomerRequried() const { return ActiveFoodCustomers() < CurrentMaxCustomers(); }

    int ActiveFoodCustomers() const { return static_cast<int>(customersList.size()); }
    int CurrentMaxCustomers() const;
    const std::vector<engine::Ref<CustomerBehavior>>& GetCustomers() const { return customersList; }
    bool SpawnStarted() const { return spawnStarted; }
    FoodPlaceCustomerVenue* Venue() const { return venue.get(); }

    template <class V>
    void Fields(V& v) {
        v("maxFoodCustomers", maxFoodCustomers);
        v("spawnZone", spawnZone);
    }

private:
    engine::Routine SpawnRoutine();
    void SpawnCustomer();

    std::vector<engine::Ref<CustomerBehavior>> customersList;
    Pool* foodPlaceCustomersPool = nullptr;  // owned by the pool registry, which outlives the level
    std::shared_ptr<FoodPlaceCustomerVenue> venue;
    bool spawnStarted = false;
    engine::RoutineHandle spawnRoutine;
};

}  // namespace Brightwell::HarborFalcon
