#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"
#include "framework/ads/AdvertisingModules.h"

namespace Brightwell {

// Where the simulated module's banner sits.
enum class BannerPosition : std::int32_t { Bottom = 0, Top = 1 };

// The simulated module's overlay settings.
struct DummyContainer {
    BannerPosition bannerPosition = BannerPosition::Bottom;

    template <class V>
    void Fields(V& v) {
        v("bannerPosition", bannerPosition);
    }
};

// The advert settings asset the advert module carries; the advert facade (services/ads) and
// the consent and settings pages read it.
class AdsData final : public engine::DataAsset {
public:
    AdvertisingModules bannerType = AdvertisingModules::Dummy;
    AdvertisingModules interstitialType = AdvertisingModules::Dummy;
    AdvertisingModules rewardedVideoType = AdvertisingModules::Dummy;
    DummyContainer dummyContainer;
    bool testMode = false;  // carried for the networks' test adverts; nothing reads it
    bool systemLogs = false;
    float insterstitialFirstDelay = 40.0f;   // seconds of play time to the first interstitial
    float interstitialShowingDelay = 30.0f;  // seconds between interstitials
    bool isGDPREnabled = false;
    bool isIDFAEnabled = false;  // carried; the tracking permission always counts as settled
    std::string trackingDescription = "Your data will be used to deliver personalized ads to you.";
    std::string privacyLink;
    std::string termsOfUseLink;

    // Whether any advert kind is served by the simulated module (it then needs its overlay).
    bool IsDummyEnabled() const {
        return bannerType == AdvertisingModules::Dummy || interstitialType == AdvertisingModules::Dummy ||
               rewardedVideoType == AdvertisingModules::Dummy;
    }

    template <class V>
    void Fields(V& v) {
        v("bannerType", bannerType);
        v("interstitialType", interstitialType);
        v("rewardedVideoType", rewardedVideoType);
        v("dummyContainer", dummyContainer);
        v("testMode", testMode);
        v("systemLogs", systemLogs);
        v("insterstitialFirstDelay", insterstitialFirstDelay);
        v("interstitialShowingDelay", interstitialShowingDelay);
        v("isGDPREnabled", isGDPREnabled);
        v("isIDFAEnabled", isIDFAEnabled);
        v("trackingDescription", trackingDescription);
        v("privacyLink", privacyLink);
        v("termsOfUseLink", termsOfUseLink);
    }
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::BannerPosition, {Brightwell::BannerPosition::Bottom, "Bottom"},
                  {Brightwell::BannerPosition::Top, "Top"})
