/*
 * Fills the engine's registries with the game's component types and connects its start-up hooks in
 * one straight run with no error returns. RegisterGame names the physics layers, then works
 * upwards from the engine through the framework to the game's own subsystems, most of which bring
 * their own registration function. RegisterSessionComponents is the local part of that run and
 * also tells the interface controller which page is the main one. The hooks that join services to
 * each other come late, after the types of analytics and session statistics are registered.
 */
#include "game/session/GameRegistry.h"

#include "bridge/android/AccountDeletion.h"
#include "bridge/panels/StartUI.h"
#include "engine/EngineModules.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/FrameworkRegistry.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "game/characters/CustomerRegistration.h"
#include "game/characters/PlayerRegistration.h"
#include "game/characters/WorkerRegistration.h"
#include "game/economy/EconomyRegistry.h"
#include "game/fishing/FishingRegistration.h"
#include "game/hud/CoffeePointBehavior.h"
#include "game/hud/CreativesPointerController.h"
#include "game/hud/ExperienceUIController.h"
#include "game/hud/FloatingTextController.h"
#include "game/hud/HoverboardSpawner.h"
#include "game/hud/InterfacePictures.h"
#include "game/hud/MoneyRVBehavior.h"
#include "game/hud/MoneyRVPanelUI.h"
#include "game/hud/MoneyRVSpawner.h"
#include "game/hud/OrielConsoleComponent.h"
#include "game/hud/SettingsPanelUI.h"
#include "game/hud/ShipUpgradeUI.h"
#include "game/hud/StarterPackPopupHandler.h"
#include "game/hud/StoreCharactersPreview.h"
#include "game/hud/TreasureChestBehaviour.h"
#include "game/hud/UIGallery.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIIAPShop.h"
#include "game/hud/UILoading.h"
#include "game/hud/UIMap.h"
#include "game/hud/UIOfflineIncome.h"
#include "game/hud/UIRewardWindow.h"
#include "game/hud/UIStore.h"
#include "game/hud/UIUpgradesWindow.h"
#include "game/hud/VideoPreviewController.h"
#include "game/hud/WorldSpaceRaycaster.h"
#include "game/hud/tasks/TasksController.h"
#include "game/port/ContainerRegistration.h"
#include "game/port/ConverterRegistration.h"
#include "game/port/LevelController.h"
#include "game/port/MarketCounterRegistration.h"
#include "game/port/MarketRegistration.h"
#include "game/port/PortRegistration.h"
#include "game/port/PurchaseZoneRegistration.h"
#include "game/port/ShipRegistration.h"
#include "game/port/StallRegistration.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/progression/UpgradeRegistration.h"
#include "game/session/AnalyticsHooks.h"
#include "game/session/GameController.h"
#include "game/session/SeaParcelScreens.h"
#include "game/session/SkinStoreAnswers.h"
#include "game/tutorials/TutorialController.h"
#include "game/tutorials/TutorialRegistration.h"
#include "services/ads/AdsDummyController.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsController.h"
#include "services/console/OrielConsoleController.h"
#include "services/meta/MetaRegistration.h"
#include "services/remote/RemoteConfigStatus.h"
#include "services/stats/SessionStats.h"

namespace Brightwell::HarborFalcon {

namespace {

// The game scene's controller, its main page and the services it starts that belong to no
// other registration.
void RegisterSessionComponents() {
    using engine::ComponentRegistry;
    // The string is the key the type is registered under, written out by hand and not derived from
    // the class. Renaming a class therefore leaves its registered name as it was, while changing
    // the string changes what a lookup by name has to ask for.
    ComponentRegistry::Register<GameController>("GameController");
    ComponentRegistry::Register<VideoPreviewController>("VideoPreviewController");
    ComponentRegistry::Register<StoreCharactersPreview>("StoreCharactersPreview");
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
    ComponentRegistry::Register<FloatingTextController>("FloatingTextController");
    ComponentRegistry::Register<FloatingTextBehaviour>("FloatingTextBehaviour");
    ComponentRegistry::Register<FloatingTextFollowBehaviour>("FloatingTextFollowBehaviour");
    ComponentRegistry::Register<FloatingTextUpgradesBehaviour>("FloatingTextUpgradesBehaviour");
    ComponentRegistry::Register<MoneyRVSpawner>("MoneyRVSpawner");
    ComponentRegistry::Register<MoneyRVBehavior>("MoneyRVBehavior");
    ComponentRegistry::Register<MoneyRVAnimationCallbackHandler>("MoneyRVAnimationCallbackHandler");
    ComponentRegistry::Register<MoneyRVPanelUI>("MoneyRVPanelUI");
    ComponentRegistry::Register<WorldSpaceRVPanel>("WorldSpaceRVPanel");
    ComponentRegistry::Register<ExperienceController>("ExperienceController");
    ComponentRegistry::Register<TutorialController>("TutorialController");
    ComponentRegistry::Register<LevelController>("LevelController");
    ComponentRegistry::Register<UIGame>("UIGame");
    // The page class is handed over as a runtime type, so the framework's UIController can be told
    // about the game's main page without naming UIGame itself. A different main page has to be
    // registered above and named here as well.
    UIController::SetGamePageType(typeid(UIGame));

    // These two are installs, not type registrations, and run at once. RegisterSessionComponents
    // is called after RegisterFrameworkComponents, so whatever the framework sets up in its own
    // registration is already in place here.
    WorldSpaceRaycaster::InstallBeforeJoystick();
    RemoteConfigStatus::Install();
}

}  // namespace

// A new subsystem joins by having its registration function called from here. The deletion hook at
// the end relies on a function-local static: BlockWrites is connected while the first call
// initialises it, so a repeated call does not connect it a second time, and the cast to void only
// marks the stored handle as used.
void RegisterGame() {
    // The game's physics layers: scenes and templates name them by index, code by name.
    engine::Layers::Define(8, "Player");
    // Moving a name to another index needs the same change in the scenes and templates that store
    // the number; code that asks by name follows by itself.
    engine::Layers::Define(9, "Buying Point");
    engine::Layers::Define(10, "Worker");
    // Engine first, framework second, the game after both: registration code below this point can
    // count on the types underneath it being registered already. Keep new game registrations after
    // these two.
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterSessionComponents();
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
    RegisterSettingsPageComponents();
    RegisterOfflineIncomeComponents();
    Tasks::RegisterTaskTypes();
    RegisterStorePageComponents();
    IAPShop::RegisterShopPageComponents();
    RegisterGalleryComponents();
    RegisterMapPageComponents();
    RegisterOfferPopupComponents();
    RegisterUpgradeWindowComponents();
    RegisterRewardWindowComponents();
    RegisterWorkerComponents();
    RegisterPurchaseZoneComponents();
    RegisterPlayerTypes();
    // An install among the type registrations: it takes effect immediately, once the page and
    // window components above it are registered.
    InterfacePictures::Install();
    RegisterTutorialTypes();
    RegisterFishingTypes();
    RegisterLoadingComponents();
    RegisterWorldSpaceComponents();
    RegisterExperienceUIComponents();
    RegisterHoverboardAndRushComponents();
    KPTOOL::RegisterKitPanelTypes();
    AdsManager::RegisterStartup();
    RegisterAdsComponents();
    // Analytics and session-statistics types go in before InstallAnalyticsHooks connects the
    // game's events, so they are known by the time the hooks are in place.
    AnalyticsController::RegisterTypes();
    SessionStats::RegisterTypes();
    // Analytics listens to the game's events; a second registration replaces its connections.
    InstallAnalyticsHooks();
    // The skin store answers the player and the level; the console's switches the level-up.
    AnswerSkinStore();
    AnswerConsoleFlags();
    // The bridge's automatic sea-parcel offer opens the game's screens.
    AnswerSeaParcelScreens();
    RegisterConsoleComponents();
    RegisterCoffeePointComponents();
    RegisterTreasureComponents();
    RegisterCreativesPointerComponents();
    OrielGames::Internal::MetaSystems::RegisterMetaSystemsTypes();
    // Account deletion stops every later save of the run before the files are deleted.
    static const int saveBlockHook = Kp::AccountDeletion::OnDeleteRequested(&SaveController::BlockWrites);
    (void)saveBlockHook;
}

}  // namespace Brightwell::HarborFalcon
