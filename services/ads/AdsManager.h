#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

    static void ResetState();
};

}  // namespace Brightwell
