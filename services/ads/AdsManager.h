#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "framework/core/Event.h"

#include "framework/ads/AdsData.h"
#include "services/ads/AdvertisingModules.h"

namespace Brightwell {

class AdsManagerInitModule;

// The advert facade game code calls. Set-up once from the advert module, the first-advert
// load after the game scene is ready, the rewarded-video road (every rewarded offer of the
// game names its reward here and is handed to the publisher bridge's advert front), and the
// interstitial delays with their remote overrides. The interstitial pacing and the module
// framework around it come with the rest of the facade.
class AdsManager {
public:
    // The reward is granted (true) or not.
    using RewardedVideoCallback = std::function<void(bool)>;

    // Built-in delays, in seconds of play time, until the settings asset carries its own.
    static constexpr float kDefaultFirstInterstitialDelay = 40.0f;
    static constexpr float kDefaultInterstitialDelay = 30.0f;

    // Once; a second call only logs.
    static void Init(AdsManagerInitModule* module, bool loadAdOnStart);
    // Starts the first-advert load as a routine on the tween runner and returns at once.
    static void TryToLoadFirstAds();

    // Plugs Init and TryToLoadFirstAds into the framework's start-up (AdsStartup). The app
    // calls it once before loading the boot scene.
    static void RegisterStartup();

    // The advert settings of the module, once set up.
    static AdsData* Settings();
    static bool IsInitialised();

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

    // --- Interstitial delays -----------------------------------------------------------------
    // Remote overrides, in seconds: the first delay moves the due moment while no interstitial
    // has been shown yet, the interval once one has.
    static void OverrideInterstitialFirstDelayTime(std::int32_t seconds);
    static void OverrideInterstitialDelayTime(std::int32_t seconds);
    static float InterstitialFirstDelay();
    static float InterstitialDelay();
    // When the next interstitial is due, in seconds of play time.
    static double NextInterstitialTime();
    static bool IsFirstInterstitialShown();

    // --- Interstitial pacing ------------------------------------------------------------------
    // The answer of a module asked to show an interstitial: whether it was displayed.
    using InterstitialCallback = std::function<void(bool)>;
    // The module that shows interstitials. The built-in one (the desktop's) displays at once.
    using InterstitialModule = std::function<void(InterstitialCallback)>;
    static void SetInterstitialModule(InterstitialModule module);
    static constexpr float kInterstitialNotice = 15.0f;

    // Asks the module for one; its answer comes on the main thread.
    static void ShowInterstitial(InterstitialCallback callback);
    static void PauseInterstitial();
    // A delay other than 0 makes the next one due that many seconds from now.
    static void UnpauseInterstitial(std::int32_t delaySeconds);
    static void ResetInterstitialDelayTime();
    static void AddExtraInterstitialDelayTime(float seconds);
    static bool IsInterstitialPaused();
    // Interstitials displayed this run.
    static int InterstitialsShown();

    // 15 s before an interstitial is due, once per due moment.
    static inline Event<> OnInterstitialWillBeShown;
    static inline Event<> OnInterstitialDisplayed;

    // --- Main thread -------------------------------------------------------------------------
    // Queues `callback` for the next frame's update on the main thread. Safe from any thread:
    // the kits answer from their own.
    static void CallEventInMainThread(std::function<void()> callback);
    // Each frame (AdEventExecutor): the queue, then the interstitial pacing.
    static void Update();
    // Time outside the application does not bring the next interstitial closer.
    static void OnGamePaused();
    static void OnGameResumed();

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
