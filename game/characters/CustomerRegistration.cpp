#include "game/characters/CustomerRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/CustomerIndicator.h"
#include "game/characters/MarketCustomerBehavior.h"
#include "game/characters/MarketCustomersSpawner.h"

namespace Brightwell::HarborFalcon {

void RegisterCustomerComponents() {
    engine::ComponentRegistry::Register<CustomerBehavior>("CustomerBehavior");
    engine::ComponentRegistry::Register<MarketCustomerBehavior>("MarketCustomerBehavior");
    engine::ComponentRegistry::Register<MarketCustomersSpawner>("MarketCustomersSpawner");
    engine::ComponentRegistry::Register<CustomerIndicator>("CustomerIndicator");
}

}  // namespace Brightwell::HarborFalcon
