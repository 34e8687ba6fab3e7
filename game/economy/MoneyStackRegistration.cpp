/*
 * Binds the string names found in data files to C++ types, so that the registries can resolve a
 * name to its type. Components go to one registry and the layout asset to another, because
 * MoneyStackData is an asset and not something attached to an object.
 */
#include "game/economy/MoneyStackRegistration.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "game/economy/CurrencyParticleSystem.h"
#include "game/economy/MoneyBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/MoneyStackData.h"
#include "game/economy/MoneyStackExplosionBehavior.h"
#include "game/economy/MoneyStackFlightBehavior.h"
#include "game/economy/MoneyStackPickupBehavior.h"
#include "game/economy/MoneyUIManager.h"
#include "game/economy/MoneyUIScaler.h"
#include "game/economy/PoofAnimationHandler.h"

namespace Brightwell::HarborFalcon {

// Each string is a key shared with the data, so renaming a class here must leave its string alone
// unless the data changes too. A new component of this group needs its own line before data can
// name it.
void RegisterMoneyStackTypes() {
    engine::ComponentRegistry::Register<MoneyStackBehaviour>("MoneyStackBehaviour");
    engine::ComponentRegistry::Register<MoneyStackFlightBehavior>("MoneyStackFlightBehavior");
    engine::ComponentRegistry::Register<MoneyStackExplosionBehavior>("MoneyStackExplosionBehavior");
    engine::ComponentRegistry::Register<MoneyStackPickupBehavior>("MoneyStackPickupBehavior");
    engine::DataAssetRegistry::Register<MoneyStackData>("MoneyStackData");
    engine::ComponentRegistry::Register<MoneyBehavior>("MoneyBehavior");
    engine::ComponentRegistry::Register<MoneyRotator>("MoneyRotator");
    engine::ComponentRegistry::Register<MoneyUIBehavior>("MoneyUIBehavior");
    engine::ComponentRegistry::Register<MoneyUIManager>("MoneyUIManager");
    engine::ComponentRegistry::Register<MoneyUIScaler>("MoneyUIScaler");
    engine::ComponentRegistry::Register<CurrencyParticleSystem>("CurrencyParticleSystem");
    engine::ComponentRegistry::Register<PoofAnimationHandler>("PoofAnimationHandler");
}

}  // namespace Brightwell::HarborFalcon
