#include "game/port/MarketRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/port/MarketPlaceBehavior.h"

namespace Brightwell::HarborFalcon {

void RegisterMarketComponents() { engine::ComponentRegistry::Register<MarketPlaceBehavior>("MarketPlaceBehavior"); }

}  // namespace Brightwell::HarborFalcon
