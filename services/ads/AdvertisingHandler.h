#pragma once

#include <functional>
#include <string>

#include "framework/ads/AdsData.h"
#include "framework/ads/AdvertisingModules.h"

namespace Brightwell {

// One advertising module behind the facade: the simulated one with its overlay, or the
// publisher's advertising kit. The facade picks them by the settings' advert kinds.
class AdvertisingHandler {
public:
    // The reward is granted (true) or not.
    using RewardedVideoCallback = std::function<void(bool)>;
    // The interstitial was displayed (true) or not.
    using InterstitialCallback = std::function<void(bool)>;

    explicit AdvertisingHandler(AdvertisingModules type) : moduleType(type) {}
    virtual ~AdvertisingHandler() = default;
    AdvertisingHandler(const AdvertisingHandler&) = delete;
    AdvertisingHandler& operator=(const AdvertisingHandler&) = delete;

    AdvertisingModules ModuleType() const { return moduleType; }
    bool IsInitialized() const { return isInitialized; }

    virtual void Init(AdsData* settings) = 0;
    virtual bool IsGDPRRequired() = 0;
    virtual void SetGDPR(bool consent) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstitial(InterstitialCallback callback) = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual void ShowRewardedVideo(RewardedVideoCallback callback) = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual std::string GetBannerID() = 0;
    virtual std::string GetInterstitialID() = 0;
    virtual std::string GetRewardedVideoID() = 0;

protected:
    AdvertisingModules moduleType;
    AdsData* adsSettings = nullptr;
    bool isInitialized = false;
};

}  // namespace Brightwell
