/*
 * Enters the checkout's component types in the component registry under string names, after the
 * people types they depend on.
 */
#include "game/port/MarketCounterRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/characters/PeopleRegistration.h"
#include "game/port/CounterPackerBehavior.h"
#include "game/port/MarketCounterBehavior.h"

namespace Brightwell::HarborFalcon {

void RegisterMarketCounterComponents() {
    RegisterPeopleTypes();  // the figures their templates wear
    // The name is a plain string, so renaming the class leaves the registered name as it was.
    engine::ComponentRegistry::Register<MarketCounterBehavior>("MarketCounterBehavior");
    engine::ComponentRegistry::Register<CounterPackerBehavior>("CounterPackerBehavior");
    engine::ComponentRegistry::Register<CachierAnimHandler>("CachierAnimHandler");
}

}  // namespace Brightwell::HarborFalcon
