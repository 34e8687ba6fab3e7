#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/EnumNames.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/FoodPlaceCustomerVenue.h"
#include "game/characters/FoodPlaceTable.h"
#include "game/economy/ResourceBehavior.h"

namespace Brightwell::HarborFalcon {

// A guest of the food place. It waits where it was spawned until a table is free, walks to a
// seat, orders after the chef bar's and its table's stock, eats the dishes put on its table one
// by one, pays for the whole order once the last one is eaten and walks back to the spawn area.
class FoodPlaceCustomerBehavior final : public CustomerBehavior {
public:
    enum class FoodPlaceState : std::int32_t {
        None = 0,
        WaitingForEmptyTable = 1,
        MovingToTheTable = 2,
        Eating = 3,
        MovingToMoneyPoint = 4,
        Leaving = 5,
    };

    static constexpr float RUSH_SPEED = 8.0f;
    static constexpr float SEAT_REACHED_SQR = 1.2f;
    static constexpr float CHAIR_SCALE_TIME = 0.3f;
    static constexpr float DISH_MOVE_TIME = 0.3f;
    static constexpr float RUSH_DISH_MOVE_TIME = 0.1f;
    static constexpr float RUSH_CONSUMPTION_TIME = 0.25f;
    static constexpr float ORDER_SHARE_OF_BAR = 0.5f;

    // Authored.
    float dishConsumptionTime = 1.5f;

    // The spawner's start, right after Spawn. The game's food place is wrapped in a
    // FoodPlaceCustomerVenueLink; that overload lives with the link, in the port.
    void StartBehaviour(FoodPlaceBehavior* foodPlace);
    void StartBehaviour(std::shared_ptr<FoodPlaceCustomerVenue> venue);
    int CalculateFoodRequirement();
    // The order rule: in a rush the bar's whole stock, unbounded; otherwise the larger of the
    // table's dishes and half the bar's, within the bar's bounds.
    static int FoodRequirementFor(bool rush, int barDishes, int tableDishes, DuoInt bounds);
    // Stays at its table: the table is not released (its Clear is what calls this).
    void ResetCustomer() override;
    void OnMarketUpdated() override {}
    void UpdateCustomerIcons() override;

    FoodPlaceState State() const { return state; }
    int FoodRequirement() const { return foodRequirement; }
    int FoodReceived() const { return foodReceived; }
    int WaitingForFoodAmount() const { return foodRequirement - foodReceived; }
    FoodPlaceTable* Table() const { return foodPlaceTable.Get(); }
    FoodPlaceCustomerVenue* Venue() const { return venue.get(); }
    ResourceBehavior* ResourceBeingEaten() const { return resourceBeingEaten.Get(); }

    template <class V>
    void Fields(V& v) {
        CustomerBehavior::Fields(v);
        v("dishConsumptionTime", dishConsumptionTime);
    }

private:
    // The whole visit from the wait for a table to the walk home, one routine so that a reset
    // stops every stage of it together.
    engine::Routine Visit();
    engine::Routine WaitingForAvailableTable();
    engine::Routine WaitingForTableReaching();
    engine::Routine WaitingForEatingCompleted();
    void ApplyDishIcon();
    void EmptyStack();
    void ScaleChair(float scale);
    void SetNavigationObstacle(bool obstacle);
    void ReleaseDish();
    const TablePositionData* Seat() const;

    FoodPlaceState state = FoodPlaceState::None;
    engine::Ref<FoodPlaceTable> foodPlaceTable;
    // The seat taken, by index: the table may be replaced with its chef bar.
    int seatIndex = -1;
    engine::Ref<ResourceBehavior> resourceBeingEaten;
    int foodRequirement = 0;
    int foodReceived = 0;
    std::shared_ptr<FoodPlaceCustomerVenue> venue;
    engine::RoutineHandle visitRoutine;
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(
    Brightwell::HarborFalcon::FoodPlaceCustomerBehavior::FoodPlaceState,
    {Brightwell::HarborFalcon::FoodPlaceCustomerBehavior::FoodPlaceState::None, "None"},
    {Brightwell::HarborFalcon::FoodPlaceCustomerBehavior::FoodPlaceState::WaitingForEmptyTable, "WaitingForEmptyTable"},
    {Brightwell::HarborFalcon::FoodPlaceCustomerBehavior::FoodPlaceState::MovingToTheTable, "MovingToTheTable"},
    {Brightwell::HarborFalcon::FoodPlaceCustomerBehavior::FoodPlaceState::Eating, "Eating"},
    {Brightwell::HarborFalcon::FoodPlaceCustomerBehavior::FoodPlaceState::MovingToMoneyPoint, "MovingToMoneyPoint"},
    {Brightwell::HarborFalcon::FoodPlaceCustomerBehavior::FoodPlaceState::Leaving, "Leaving"})
