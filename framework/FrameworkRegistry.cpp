/*
 * Tells the engine's two registries which C++ type stands behind each name that loaded data may
 * mention. Types that become components go to ComponentRegistry, and assets, among them the
 * start-up modules and the settings they use, go to DataAssetRegistry. The types listed by hand
 * come first; after them one function per area adds the types of that area, so a full registration
 * is the sum of both halves. Nothing is kept here: the registries hold the result, which has to be
 * in place before the first scene or asset is read.
 */
#include "framework/FrameworkRegistry.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "framework/ads/AdsData.h"
#include "framework/audio/AudioSettings.h"
#include "framework/camera/CameraController.h"
#include "framework/chestroom/ChestRoomController.h"
#include "framework/colors/ColorsModuleController.h"
#include "framework/core/ColorPointerDebug.h"
#include "framework/currencies/CurrencyRegistration.h"
#include "framework/dailyreward/DailyReward.h"
#include "framework/dailyreward/DailyRewardSettings.h"
#include "framework/iap/IAPCanvas.h"
#include "framework/iap/IAPSettings.h"
#include "framework/init/FloatingMessage.h"
#include "framework/init/Initialiser.h"
#include "framework/init/ProjectInitSettings.h"
#include "framework/init/SceneLoader.h"
#include "framework/init/modules/AdsManagerInitModule.h"
#include "framework/init/modules/AppsFlyerInitModule.h"
#include "framework/init/modules/AudioControllerInitModule.h"
#include "framework/init/modules/DailyRewardInitModule.h"
#include "framework/init/modules/DataAssetInitModule.h"
#include "framework/init/modules/FloatingMessageInitModule.h"
#include "framework/init/modules/FrameRateInitModule.h"
#include "framework/init/modules/IAPManagerInitModule.h"
#include "framework/init/modules/OneSignalInitModule.h"
#include "framework/init/modules/PrefabInitModule.h"
#include "framework/init/modules/PrefsInitModule.h"
#include "framework/init/modules/SceneLoaderInitModule.h"
#include "framework/init/modules/TweenInitModule.h"
#include "framework/loading/GameLoadingController.h"
#include "framework/particles/ParticleDisabler.h"
#include "framework/particles/ParticlesController.h"
#include "framework/path/PathMeshGenerator2D.h"
#include "framework/pool/PoolRegistry.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/save/SaveCipherSettings.h"
#include "framework/save/SaveRecordRegistry.h"
#include "framework/settings/SettingsController.h"
#include "framework/store/StoreController.h"
#include "framework/tween/Tween.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"

namespace Brightwell {

// Each registration pairs a type, given as the template argument, with its name, given as a
// string. The two are independent: renaming a class must leave the string as it is, or data
// written with the old name no longer finds its type. A type added here also needs its header
// among the includes above.
void RegisterFrameworkComponents() {
    using engine::ComponentRegistry;
    using engine::DataAssetRegistry;

    // Components.
    ComponentRegistry::Register<Tween>("Tween");
    ComponentRegistry::Register<Initialiser>("Initialiser");
    ComponentRegistry::Register<FloatingMessage>("FloatingMessage");
    ComponentRegistry::Register<GameLoadingController>("GameLoadingController");
    ComponentRegistry::Register<SceneLoader>("SceneLoader");
    ComponentRegistry::Register<DailyReward>("DailyReward");
    ComponentRegistry::Register<IAPCanvas>("IAPCanvas");
    ComponentRegistry::Register<ColorPointerDebug>("ColorPointerDebug");

    // Services of the game scene that have no registry of their own.
    ComponentRegistry::Register<ParticlesController>("ParticlesController");
    ComponentRegistry::Register<ParticleDisabler>("ParticleDisabler");

    // Start-up settings and modules.
    DataAssetRegistry::Register<ProjectInitSettings>("ProjectInitSettings");
    DataAssetRegistry::Register<TweenInitModule>("TweenInitModule");
    DataAssetRegistry::Register<PrefsInitModule>("PrefsInitModule");
    DataAssetRegistry::Register<AudioControllerInitModule>("AudioControllerInitModule");
    DataAssetRegistry::Register<SceneLoaderInitModule>("SceneLoaderInitModule");
    DataAssetRegistry::Register<FrameRateInitModule>("FrameRateInitModule");
    DataAssetRegistry::Register<PrefabInitModule>("PrefabInitModule");
    DataAssetRegistry::Register<DataAssetInitModule>("DataAssetInitModule");
    DataAssetRegistry::Register<FloatingMessageInitModule>("FloatingMessageInitModule");
    DataAssetRegistry::Register<DailyRewardInitModule>("DailyRewardInitModule");
    DataAssetRegistry::Register<IAPManagerInitModule>("IAPManagerInitModule");
    DataAssetRegistry::Register<AdsManagerInitModule>("AdsManagerInitModule");
    DataAssetRegistry::Register<AppsFlyerInitModule>("AppsFlyerInitModule");
    DataAssetRegistry::Register<OneSignalInitModule>("OneSignalInitModule");

    // Settings assets of the services the modules create.
    DataAssetRegistry::Register<PrefsSettings>("PrefsSettings");
    // The asset that AudioController::Init receives. Init copies its sound, music and vibration
    // records, so the names used for playing come from this data.
    DataAssetRegistry::Register<AudioSettings>("AudioSettings");
    DataAssetRegistry::Register<DailyRewardSettings>("DailyRewardSettings");
    DataAssetRegistry::Register<CoinsDailyRewardCase>("CoinsDailyRewardCase");
    DataAssetRegistry::Register<IAPSettings>("IAPSettings");
    // The keys of this asset are the strings in AdsData::Fields, spelling included, not the member
    // names. All three advert kinds start as Dummy, so an asset that sets none of them makes
    // IsDummyEnabled return true.
    DataAssetRegistry::Register<AdsData>("AdsData");
    DataAssetRegistry::Register<SaveCipherSettings>("SaveCipherSettings");

    // From here on each area registers its own types. A type belonging to one of these areas is
    // added in that area's function rather than in the lists above, and an area with a new
    // function of its own needs a call here, since nothing else in this function would reach it.
    RegisterCameraComponents();
    RegisterUIPageComponents();
    RegisterJoystickComponents();
    RegisterPoolComponents();
    RegisterCurrencyTypes();
    RegisterSaveRecordTypes();
    RegisterStoreTypes();
    RegisterSettingsTypes();
    RegisterColorPresetTypes();
    RegisterPathTypes();
    RegisterChestRoomComponents();
}

}  // namespace Brightwell
