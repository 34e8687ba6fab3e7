#pragma once

#include <functional>
#include <vector>

#include "services/ads/AdvertisingHandler.h"

namespace kits::oriel {
class IAdvertising;
}

namespace Brightwell {

// The publisher's advertising kit behind the facade. The kit loads by itself; its events are
// carried to the main thread through the facade's queue, where they become the facade's
// events and answers.
class OrielHandler final : public AdvertisingHandler {
public:
    OrielHandler() : AdvertisingHandler(AdvertisingModules::Oriel) {}
    ~OrielHandler() override;

    void Init(AdsData* settings) override;
    bool IsGDPRRequired() override { return true; }
    void SetGDPR(bool) override {}
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RequestInterstitial() override {}
    void ShowInterstitial(InterstitialCallback callback) override;
    bool IsInterstitialLoaded() override;
    void RequestRewardedVideo() override {}
    void ShowRewardedVideo(RewardedVideoCallback callback) override;
    bool IsRewardedVideoLoaded() override;
    std::string GetBannerID() override { return {}; }
    std::string GetInterstitialID() override { return {}; }
    std::string GetRewardedVideoID() override { return {}; }

private:
    void OnKitInitialized();
    void Subscribe();

    kits::oriel::IAdvertising* kit_ = nullptr;  // the kit this module was set up on
    // Undoes the subscriptions, while the kit they were made on is still the installed one.
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Brightwell
