/*
 * Binds the market place and market path component classes to the name strings under which the
 * component registry finds them.
 */
#include "game/port/MarketRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/port/MarketPathBehavior.h"
#include "game/port/MarketPlaceBehavior.h"

namespace Brightwell::HarborFalcon {

void RegisterMarketComponents() {
    engine::ComponentRegistry::Register<MarketPlaceBehavior>("MarketPlaceBehavior");
    engine::ComponentRegistry::Register<MarketPathBehavior>("MarketPathBehavior");
}

}  // namespace Brightwell::HarborFalcon
