/*
 * Answers what guests and their spawner ask about a food place by passing each question to the
 * venue, its current chef bar or its dock. Nothing is cached between calls: each one starts again
 * from the held reference and falls back to null, false, zero or None when a step is missing. The
 * two entry points at the end wrap a plain food place pointer in a shared link and hand it to the
 * overload that takes one.
 */
#include "game/port/FoodPlaceCustomerVenueLink.h"

#include <memory>

#include "game/characters/FoodPlaceCustomerBehavior.h"
#include "game/characters/FoodPlaceCustomersSpawner.h"
#include "game/port/ChefBarBehavior.h"
#include "game/port/FoodPlaceBehavior.h"
#include "game/port/PierBehavior.h"

namespace Brightwell::HarborFalcon {

FoodPlaceCustomerVenueLink::FoodPlaceCustomerVenueLink(FoodPlaceBehavior* foodPlace) : place(foodPlace) {}

ChefBarBehavior* FoodPlaceCustomerVenueLink::Bar() const {
    const FoodPlaceBehavior* venue = place.Get();
    return venue ? venue->ChefBar() : nullptr;
}

FoodPlaceTable* FoodPlaceCustomerVenueLink::GetAvailableTable() {
    const ChefBarBehavior* bar = Bar();
    return bar ? bar->GetAvailableTable() : nullptr;
}

bool FoodPlaceCustomerVenueLink::AreAllTablesUnlocked() {
    const ChefBarBehavior* bar = Bar();
    // Without a bar the answer is false, the same as when some table is still locked.
    return bar && bar->AreAllTablesUnlocked();
}

int FoodPlaceCustomerVenueLink::ChefBarDishes() {
    const ChefBarBehavior* bar = Bar();
    return bar ? bar->OutCount() : 0;
}

DuoInt FoodPlaceCustomerVenueLink::OrderSize() {
    const ChefBarBehavior* bar = Bar();
    // A missing bar gives the range 0 to 0, an order of no dishes.
    return bar ? bar->MinMaxOrderSize() : DuoInt(0, 0);
}

void FoodPlaceCustomerVenueLink::OnCustomerServed(FoodPlaceCustomerBehavior* customer) {
    if (ChefBarBehavior* bar = Bar()) bar->OnCustomerServed(customer);
}

ResourceType FoodPlaceCustomerVenueLink::Dish() {
    const FoodPlaceBehavior* venue = place.Get();
    return venue ? venue->DishType() : ResourceType::None;
}

FoodPlaceCustomersSpawner* FoodPlaceCustomerVenueLink::Spawner() {
    const FoodPlaceBehavior* venue = place.Get();
    return venue ? venue->Spawner() : nullptr;
}

bool FoodPlaceCustomerVenueLink::IsWorkersRushActive() {
    const FoodPlaceBehavior* venue = place.Get();
    // The rush state belongs to the dock, so the venue and then its dock must both exist before it
    // is asked.
    const PierBehavior* dock = venue ? venue->Pier() : nullptr;
    return dock && dock->IsWorkersRushActive();
}

// The characters' entry points for the game's food place.
void FoodPlaceCustomersSpawner::StartSpawning(FoodPlaceBehavior* foodPlace) {
    if (spawnStarted) return;
    // Both branches yield a shared pointer, which selects the other overload instead of calling
    // this one again; a null food place arrives there as an empty pointer.
    StartSpawning(foodPlace ? std::make_shared<FoodPlaceCustomerVenueLink>(foodPlace) : nullptr);
}

void FoodPlaceCustomerBehavior::StartBehaviour(FoodPlaceBehavior* foodPlace) {
    StartBehaviour(foodPlace ? std::make_shared<FoodPlaceCustomerVenueLink>(foodPlace) : nullptr);
}

}  // namespace Brightwell::HarborFalcon
