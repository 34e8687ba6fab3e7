#include "game/GameRegistry.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/FrameworkRegistry.h"
#include "services/ads/AdsManager.h"

namespace Brightwell::HarborFalcon {

void RegisterGame() {
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    AdsManager::RegisterStartup();
}

}  // namespace Brightwell::HarborFalcon
