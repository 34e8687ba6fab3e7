/*
 * Enters the customer-side components in the component registry, pairing each C++ type with the
 * string that stands for it in data. Both the plain customer and the kinds derived from it get an
 * entry of their own, as do spawners, table and badge.
 */
#include "game/characters/CustomerRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/characters/AngryCustomer.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/FlightBehavior.h"
#include "game/characters/FoodPlaceCustomerBehavior.h"
#include "game/characters/FoodPlaceCustomersSpawner.h"
#include "game/characters/FoodPlaceTable.h"
#include "game/characters/MarketCustomerBehavior.h"
#include "game/characters/MarketCustomersSpawner.h"
#include "game/characters/PeopleRegistration.h"
#include "game/characters/ResourceIndicator.h"

namespace Brightwell::HarborFalcon {

void RegisterCustomerComponents() {
    RegisterPeopleTypes();  // the figures their templates wear
    // The string is the registered key and is independent of the class name: renaming the class
    // leaves existing data readable, while changing the string breaks data that still uses the old
    // one. A new component needs its own line here.
    engine::ComponentRegistry::Register<CustomerBehavior>("CustomerBehavior");
    engine::ComponentRegistry::Register<MarketCustomerBehavior>("MarketCustomerBehavior");
    engine::ComponentRegistry::Register<MarketCustomersSpawner>("MarketCustomersSpawner");
    engine::ComponentRegistry::Register<ResourceIndicator>("ResourceIndicator");
    engine::ComponentRegistry::Register<FoodPlaceCustomerBehavior>("FoodPlaceCustomerBehavior");
    engine::ComponentRegistry::Register<FoodPlaceCustomersSpawner>("FoodPlaceCustomersSpawner");
    engine::ComponentRegistry::Register<FoodPlaceTable>("FoodPlaceTable");
    engine::ComponentRegistry::Register<AngryCustomer>("AngryCustomer");
    engine::ComponentRegistry::Register<FlightBehavior>("FlightBehavior");
}

}  // namespace Brightwell::HarborFalcon
