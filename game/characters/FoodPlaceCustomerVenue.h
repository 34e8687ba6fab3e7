#pragma once

#include "framework/core/DuoInt.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

class FoodPlaceBehavior;
class FoodPlaceCustomerBehavior;
class FoodPlaceCustomersSpawner;
class FoodPlaceTable;

// What a food-place customer and its spawner ask of the food place: its chef bar (free
// tables, dishes made, order bounds, payment), its dish, its spawner and its dock's worker
// rush. The game's food place answers through FoodPlaceCustomerVenueLink; a food place without
// a chef bar answers with nothing (no table, no dishes, no order).
class FoodPlaceCustomerVenue {
public:
    virtual ~FoodPlaceCustomerVenue() = default;

    // The food place behind it; null for a venue that is not one (tests).
    virtual FoodPlaceBehavior* Place() const { return nullptr; }

    virtual bool HasChefBar() = 0;
    // The first free unlocked table in list order, or null.
    virtual FoodPlaceTable* GetAvailableTable() = 0;
    virtual bool AreAllTablesUnlocked() = 0;
    // Dishes waiting on the chef bar's output pile.
    virtual int ChefBarDishes() = 0;
    virtual DuoInt OrderSize() = 0;
    // Pays the customer's whole order into the venue's money stack.
    virtual void OnCustomerServed(FoodPlaceCustomerBehavior* customer) = 0;
    virtual ResourceType Dish() = 0;
    virtual FoodPlaceCustomersSpawner* Spawner() = 0;
    virtual bool IsWorkersRushActive() = 0;
};

}  // namespace Brightwell::HarborFalcon
