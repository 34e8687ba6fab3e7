#pragma once

#include "engine/core/Object.h"
#include "game/characters/FoodPlaceCustomerVenue.h"

namespace Brightwell::HarborFalcon {

class ChefBarBehavior;

// The game's food place as its guests and their spawner see it. Each question reads the food
// place's current chef bar (a bar bought since is the new one); a food place that is gone, or
// has no bar, answers with nothing.
class FoodPlaceCustomerVenueLink final : public FoodPlaceCustomerVenue {
public:
    explicit FoodPlaceCustomerVenueLink(FoodPlaceBehavior* foodPlace);

    FoodPlaceBehavior* Place() const override { return place.Get(); }

    bool HasChefBar() override { return Bar() != nullptr; }
    FoodPlaceTable* GetAvailableTable() override;
    bool AreAllTablesUnlocked() override;
    int ChefBarDishes() override;
    DuoInt OrderSize() override;
    void OnCustomerServed(FoodPlaceCustomerBehavior* customer) override;
    ResourceType Dish() override;
    FoodPlaceCustomersSpawner* Spawner() override;
    bool IsWorkersRushActive() override;

private:
    ChefBarBehavior* Bar() const;

    engine::Ref<FoodPlaceBehavior> place;
};

}  // namespace Brightwell::HarborFalcon
