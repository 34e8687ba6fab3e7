#include "game/GameRegistry.h"

#include "bridge/AccountDeletion.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/FrameworkRegistry.h"
#include "framework/save/SaveController.h"
#include "game/economy/EconomyRegistry.h"
#include "game/hud/UILoading.h"
#include "game/hud/WorldSpaceRaycaster.h"
#include "game/port/LevelController.h"
#include "game/port/PortRegistration.h"
#include "game/port/PurchaseZoneRegistration.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"
#include "services/ads/AdsManager.h"

namespace Brightwell::HarborFalcon {

void RegisterGame() {
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterEconomyComponents();
    RegisterUpgradeTypes();
    RegisterProgressionTypes();
    RegisterLevelTypes();
    RegisterPortComponents();
    RegisterPurchaseZoneComponents();
    RegisterLoadingComponents();
    RegisterWorldSpaceComponents();
    AdsManager::RegisterStartup();
    // Account deletion stops every later save of the run before the files are deleted.
    static const int saveBlockHook = Kp::AccountDeletion::OnDeleteRequested(&SaveController::BlockWrites);
    (void)saveBlockHook;
}

}  // namespace Brightwell::HarborFalcon
