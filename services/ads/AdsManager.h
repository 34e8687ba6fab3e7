#pragma once

#include "framework/ads/AdsData.h"

namespace Brightwell {

class AdsManagerInitModule;

// The advert facade game code calls. This version is what start-up needs: set-up once from the
// advert module, and the first-advert load after the game scene is ready. Showing adverts
// comes with the advert facade itself.
class AdsManager {
public:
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

    static void ResetState();
};

}  // namespace Brightwell
