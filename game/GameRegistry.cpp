#include "game/GameRegistry.h"

#include "bridge/AccountDeletion.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Layers.h"
#include "framework/FrameworkRegistry.h"
#include "framework/save/SaveController.h"
#include "game/characters/PlayerRegistration.h"
#include "game/characters/WorkerRegistration.h"
#include "game/economy/EconomyRegistry.h"
#include "game/hud/ShipUpgradeUI.h"
#include "game/hud/UILoading.h"
#include "game/hud/WorldSpaceRaycaster.h"
#include "game/characters/CustomerRegistration.h"
#include "game/port/ContainerRegistration.h"
#include "game/port/ConverterRegistration.h"
#include "game/port/MarketCounterRegistration.h"
#include "game/port/MarketRegistration.h"
#include "game/port/StallRegistration.h"
#include "game/port/WorkerHooks.h"
#include "game/port/LevelController.h"
#include "game/port/PortRegistration.h"
#include "game/port/PurchaseZoneRegistration.h"
#include "game/port/ShipRegistration.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/tutorials/TutorialRegistration.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AnalyticsHooks.h"

namespace Brightwell::HarborFalcon {

void RegisterGame() {
    // The game's physics layers: scenes and templates name them by index, code by name.
    engine::Layers::Define(8, "Player");
    engine::Layers::Define(9, "Buying Point");
    engine::Layers::Define(10, "Worker");
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterEconomyComponents();
    RegisterUpgradeTypes();
    RegisterProgressionTypes();
    RegisterLevelTypes();
    RegisterPortComponents();
    RegisterContainerTypes();
    RegisterConverterTypes();
    RegisterStallTypes();
    RegisterMarketCounterComponents();
    RegisterCustomerComponents();
    RegisterMarketComponents();
    RegisterShipComponents();
    RegisterShipUIComponents();
    RegisterWorkerComponents();
    InstallWorkerHooks();
    RegisterPurchaseZoneComponents();
    RegisterPlayerTypes();
    RegisterTutorialTypes();
    RegisterLoadingComponents();
    RegisterWorldSpaceComponents();
    AdsManager::RegisterStartup();
    AnalyticsController::RegisterTypes();
    // Analytics listens to the game's own hooks, wrapping what is installed; once per process,
    // or every event would go out once per registration.
    static const bool analyticsHooks = (InstallAnalyticsHooks(), true);
    (void)analyticsHooks;
    // Account deletion stops every later save of the run before the files are deleted.
    static const int saveBlockHook = Kp::AccountDeletion::OnDeleteRequested(&SaveController::BlockWrites);
    (void)saveBlockHook;
}

}  // namespace Brightwell::HarborFalcon
