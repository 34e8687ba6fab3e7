#include "game/economy/MoneyStackRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackData.h"
#include "game/economy/MoneyStackExplosionBehavior.h"
#include "game/economy/MoneyStackFlightBehavior.h"
#include "game/economy/MoneyStackPickupBehavior.h"

namespace Brightwell::HarborFalcon {

void RegisterMoneyStackTypes() {
    engine::ComponentRegistry::Register<MoneyStackBehaviour>("MoneyStackBehaviour");
    engine::ComponentRegistry::Register<MoneyStackFlightBehavior>("MoneyStackFlightBehavior");
    engine::ComponentRegistry::Register<MoneyStackExplosionBehavior>("MoneyStackExplosionBehavior");
    engine::ComponentRegistry::Register<MoneyStackPickupBehavior>("MoneyStackPickupBehavior");
    engine::DataAssetRegistry::Register<MoneyStackData>("MoneyStackData");
}

}  // namespace Brightwell::HarborFalcon
