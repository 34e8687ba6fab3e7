/*
 * Declares the simulated module's fixed answers and its small state: two loaded flags and the
 * overlay. SetOverlay has to come before a show for a panel to appear, and the overlay reports
 * back through the closing methods.
 */
#pragma once

#include "engine/core/Object.h"
#include "services/ads/AdsDummyController.h"
#include "services/ads/AdvertisingHandler.h"

namespace Brightwell {

// The simulated module: adverts are always there once asked for, and showing one puts the
// overlay's panel up until its buttons close it.
class DummyHandler final : public AdvertisingHandler {
public:
    DummyHandler() : AdvertisingHandler(AdvertisingModules::Dummy) {}

    void SetOverlay(AdsDummyController* overlay) { overlay_ = overlay; }
    AdsDummyController* Overlay() const { return overlay_.Get(); }

    void Init(AdsData* settings) override;
    bool IsGDPRRequired() override { return false; }
    void SetGDPR(bool) override {}
    void ShowBanner() override;
    void HideBanner() override;
    // Destroying just hides the banner, so a later ShowBanner brings it back without a new load.
    void DestroyBanner() override { HideBanner(); }
    void RequestInterstitial() override;
    void ShowInterstitial(InterstitialCallback callback) override;
    bool IsInterstitialLoaded() override { return interstitialLoaded_; }
    void RequestRewardedVideo() override;
    void ShowRewardedVideo(RewardedVideoCallback callback) override;
    bool IsRewardedVideoLoaded() override { return rewardedLoaded_; }
    std::string GetBannerID() override { return "dummyBanner"; }
    std::string GetInterstitialID() override { return "dummyInterstitial"; }
    std::string GetRewardedVideoID() override { return "dummyRewardedVideo"; }

    // The overlay's buttons.
    void OnInterstitialClosed();
    // False means the video was closed without earning the reward; the value goes unchanged to the
    // facade's reward callback.
    void OnRewardedClosed(bool rewarded);

private:
    // May be empty, so each use in the show, hide and closing methods tests Get() first.
    engine::Ref<AdsDummyController> overlay_;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
};

}  // namespace Brightwell
