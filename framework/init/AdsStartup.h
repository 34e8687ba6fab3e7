#pragma once

namespace Brightwell {

class AdsManagerInitModule;

// The advert facade lives above the framework (services/ads) but is started by it: by its init
// module and after the game scene has loaded. The facade plugs its two start-up calls in here
// (AdsManager::RegisterStartup), which keeps the framework free of a link-time dependency on
// the services. Until then both calls only log.
class AdsStartup {
public:
    using InitFunction = void (*)(AdsManagerInitModule* module, bool loadAdOnStart);
    using LoadFunction = void (*)();

    static void Set(InitFunction init, LoadFunction tryToLoadFirstAds);
    static bool IsSet();

    static void Init(AdsManagerInitModule* module, bool loadAdOnStart);
    static void TryToLoadFirstAds();
};

}  // namespace Brightwell
