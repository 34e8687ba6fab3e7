#include "game/GameRegistry.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/FrameworkRegistry.h"
#include "game/economy/EconomyRegistry.h"
#include "game/progression/UpgradeRegistration.h"
#include "services/ads/AdsManager.h"

namespace Brightwell::HarborFalcon {

void RegisterGame() {
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterEconomyComponents();
    RegisterUpgradeTypes();
    AdsManager::RegisterStartup();
}

}  // namespace Brightwell::HarborFalcon
