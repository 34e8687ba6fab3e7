#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "framework/ads/AdsData.h"
#include "framework/ads/AdvertisingModules.h"
#include "framework/core/Event.h"
#include "services/ads/AdvertisingHandler.h"

namespace Brightwell {

class AdsManagerInitModule;
class DummyHandler;

// The advert facade game code calls. Set-up once from the advert module, the first-advert
// load after the game scene is ready, the rewarded-video road (every rewarded offer of the
// game names its reward here and is handed to the publisher bridge's advert front), the
// advertising modules that the settings choose (the simulated one with its overlay, the
// publisher's advertising kit), interstitial pacing, banners and the consent choice.
class AdsManager {
public:
    using RewardedVideoCallback = AdvertisingHandler::RewardedVideoCallback;
    using InterstitialCallback = AdvertisingHandler::InterstitialCallback;
    using IsAdsReadyCallback = std::function<bool()>;

    // The delays, in seconds of play time, when the settings asset is missing.
    static constexpr float kDefaultFirstInterstitialDelay = 40.0f;
    static constexpr float kDefaultInterstitialDelay = 30.0f;
    static constexpr float kInterstitialNotice = 15.0f;
    // The first-advert routine gives up once its attempt counter passes this.
    static constexpr int kMaxInitAttempts = 30;
    static constexpr const char* kGDPRStateKey = "GDPR_STATE";

    // Once; a second call only logs.
    static void Init(AdsManagerInitModule* module, bool loadAdOnStart);
    // Starts the first-advert routine on the tween runner and returns at once.
    static void TryToLoadFirstAds();

    // Plugs Init and TryToLoadFirstAds into the framework's start-up (AdsStartup). The app
    // calls it once before loading the boot scene.
    static void RegisterStartup();

    // The advert settings of the module, once set up.
    static AdsData* Settings();
    static bool IsInitialised();
    // With the settings' system logs on, logs `line`.
    static void SystemLog(const std::string& line);

    // --- Modules -----------------------------------------------------------------------------
    // Whether the settings serve an advert kind with the module (never for Disable).
    static bool IsModuleEnabled(AdvertisingModules module);
    static bool IsModuleActive(AdvertisingModules module);
    static bool IsModuleInititalized(AdvertisingModules module);
    // The active module of that kind, or null.
    static AdvertisingHandler* Module(AdvertisingModules module);
    static DummyHandler* Dummy();
    static void InitModule(AdvertisingModules module);
    static bool IsFirstAdLoaded();
    static int InitAttempts();

    // --- Consent -----------------------------------------------------------------------------
    static bool IsGDPRStateExist();
    static bool GetGDPRState();
    // Stores the choice; modules already started hear it, the others start now.
    static void SetGDPR(bool consent);

    // --- Rewarded videos ---------------------------------------------------------------------
    // The reward name of the next rewarded video; the caller sets it right before asking.
    static std::string RewardedVideoName;
    // Developer flag of the developer console; nothing else reads it.
    static bool ForceReward;

    // Asks the bridge for the advert of RewardedVideoName and calls `callback` with true,
    // exactly once, when the reward is earned; on failure, a skipped video or no advert ready
    // it is not called at all. It may be called before this returns. The error-message flag
    // is kept for the callers and not used.
    static void ShowRewardBasedVideo(RewardedVideoCallback callback, bool showErrorMessage = true);
    // From a request until the kit answers it; requests meanwhile are dropped.
    static bool IsRewardedVideoShowing();
    // The module-picking form does nothing in this edition.
    static void ShowRewardBasedVideo(RewardedVideoCallback callback, AdvertisingModules module,
                                     bool showErrorMessage = true);
    // The module the settings name for rewarded videos (logged with every request).
    static AdvertisingModules RewardedVideoType();
    static void RequestRewardBasedVideo();
    static void RequestRewardBasedVideo(AdvertisingModules module);
    static bool IsRewardBasedVideoLoaded();
    static bool IsRewardBasedVideoLoaded(AdvertisingModules module);

    // --- Interstitials -----------------------------------------------------------------------
    // Remote overrides, in seconds: the first delay moves the due moment while no interstitial
    // has been shown yet, the interval once one has.
    static void OverrideInterstitialFirstDelayTime(std::int32_t seconds);
    static void OverrideInterstitialDelayTime(std::int32_t seconds);
    static float InterstitialFirstDelay();
    static float InterstitialDelay();
    // When the next interstitial is due, in seconds of play time.
    static double NextInterstitialTime();
    static bool IsFirstInterstitialShown();

    // Shows one through the settings' interstitial module; `callback` hears on the main thread
    // whether it was displayed (false at once when no module can show it).
    static void ShowInterstitial(InterstitialCallback callback);
    // The module-picking form does nothing in this edition.
    static void ShowInterstitial(InterstitialCallback callback, AdvertisingModules module);
    static void RequestInterstitial();
    static void RequestInterstitial(AdvertisingModules module);
    static bool IsInterstitialLoaded();
    static bool IsInterstitialLoaded(AdvertisingModules module);
    static void PauseInterstitial();
    // A delay other than 0 makes the next one due that many seconds from now.
    static void UnpauseInterstitial(std::int32_t delaySeconds);
    static void ResetInterstitialDelayTime();
    static void AddExtraInterstitialDelayTime(float seconds);
    static bool IsInterstitialPaused();
    // An interstitial is on screen (from the request until its module answers).
    static bool IsInterstitialActive();
    // Interstitials displayed this run.
    static int InterstitialsShown();

    // False while paused, else whether the due moment has passed.
    static bool CheckInterstitialTime();
    // Every extra condition in turn; false at the first that answers false. The pacing asks
    // the interstitial ones before each interstitial.
    static bool CheckExtraInterstitialCondition();
    static bool CheckExtraBannerCondition();
    // Adds a condition; the id removes it.
    static int AddExtraInterstitialReadyCondition(IsAdsReadyCallback condition);
    static int AddExtraBannerReadyCondition(IsAdsReadyCallback condition);
    static void RemoveExtraReadyCondition(int id);
    // The built-in condition: no window is open over the game screen (a window holds the
    // player's attention; an interstitial over it would cover what they are doing).
    static bool NoWindowIsOpen();

    // --- Banners -----------------------------------------------------------------------------
    // Showing does nothing in this edition (the game's banners go through the bridge); hiding
    // and destroying reach the settings' banner module.
    static void ShowBanner();
    static void ShowBanner(AdvertisingModules module);
    static void HideBanner();
    static void DestroyBanner();

    // --- Module callbacks --------------------------------------------------------------------
    // Queues `callback` for the next frame's update on the main thread. Safe from any thread:
    // the kits answer from their own.
    static void CallEventInMainThread(std::function<void()> callback);
    static void ExecuteRewardVideoCallback(bool rewarded);
    static void ExecuteInterstitialCallback(bool displayed);
    static void ResetRewardVideoWaitingStatus();

    // --- Events, raised by the modules -------------------------------------------------------
    static inline Event<AdvertisingModules> OnAdsModuleInitializedEvent;
    static inline Event<> OnBannerAdLoadedEvent;
    static inline Event<> OnBannerAdLoadFailedEvent;
    static inline Event<> OnBannerAdClickedEvent;
    static inline Event<> OnInterstitialLoadedEvent;
    static inline Event<> OnInterstitialLoadFailedEvent;
    static inline Event<> OnInterstitialHiddenEvent;
    static inline Event<> OnInterstitialDisplayedEvent;
    static inline Event<> OnInterstitialClickedEvent;
    static inline Event<> OnRewardedAdLoadedEvent;
    static inline Event<> OnRewardedAdLoadFailedEvent;
    static inline Event<> OnRewardedAdDisplayedEvent;
    static inline Event<> OnRewardedAdHiddenEvent;
    static inline Event<> OnRewardedAdClickedEvent;
    static inline Event<> OnRewardedAdReceivedRewardEvent;
    // 15 s before an interstitial is due, once per due moment (raised by the pacing).
    static inline Event<> OnInterstitialWillBeShown;

    // Each frame (AdEventExecutor): the queue, then the interstitial pacing.
    static void Update();
    // Time outside the application does not bring the next interstitial closer, and none is
    // shown meanwhile.
    static void OnGamePaused();
    static void OnGameResumed();
    static bool IsApplicationPaused();

    static void ResetState();
};

// Drives the facade every frame from the initialiser's persistent object.
class AdEventExecutor final : public engine::Component {
public:
    void Update() override { AdsManager::Update(); }
    void OnApplicationPause(bool paused) override {
        if (paused) AdsManager::OnGamePaused();
        else AdsManager::OnGameResumed();
    }
};

}  // namespace Brightwell
