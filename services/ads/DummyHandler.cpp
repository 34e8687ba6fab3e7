/*
 * Simulates adverts with no ad network behind it. A request marks the ad as loaded and announces
 * it in the same call; a show goes to the overlay, and the player's answer comes back through the
 * two closing methods, which pass it to AdsManager. With no overlay set, the panel calls are
 * skipped while the AdsManager events are still raised.
 */
#include "services/ads/DummyHandler.h"

#include "framework/ads/AdvertisingModules.h"
#include "services/ads/AdsManager.h"

namespace Brightwell {

void DummyHandler::Init(AdsData* settings) {
    adsSettings = settings;
    isInitialized = true;
    AdsManager::SystemLog("[AdsManager]: Module " + engine::EnumToString(moduleType) + " has initialized!");
    AdsManager::OnAdsModuleInitializedEvent.Raise(moduleType);
}

void DummyHandler::ShowBanner() {
    if (AdsDummyController* o = overlay_.Get()) o->SetBannerShown(true);
}

void DummyHandler::HideBanner() {
    if (AdsDummyController* o = overlay_.Get()) o->SetBannerShown(false);
}

void DummyHandler::RequestInterstitial() {
    // Nothing in this class clears the flag, so after one request the interstitial counts as
    // loaded for good, even after it was shown.
    interstitialLoaded_ = true;
    AdsManager::OnInterstitialLoadedEvent.Raise();
}

void DummyHandler::ShowInterstitial(InterstitialCallback) {
    // The facade holds the answer; the overlay's close button gives it.
    if (AdsDummyController* o = overlay_.Get()) o->SetInterstitialShown(true);
    AdsManager::OnInterstitialDisplayedEvent.Raise();
}

void DummyHandler::RequestRewardedVideo() {
    rewardedLoaded_ = true;
    AdsManager::OnRewardedAdLoadedEvent.Raise();
}

void DummyHandler::ShowRewardedVideo(RewardedVideoCallback) {
    if (AdsDummyController* o = overlay_.Get()) o->SetRewardedShown(true);
    AdsManager::OnRewardedAdDisplayedEvent.Raise();
}

void DummyHandler::OnInterstitialClosed() {
    // The answer is executed first, so listeners of the hidden event run after the callback.
    AdsManager::ExecuteInterstitialCallback(true);
    if (AdsDummyController* o = overlay_.Get()) o->SetInterstitialShown(false);
    AdsManager::OnInterstitialHiddenEvent.Raise();
}

void DummyHandler::OnRewardedClosed(bool rewarded) {
    AdsManager::ExecuteRewardVideoCallback(rewarded);
    if (AdsDummyController* o = overlay_.Get()) o->SetRewardedShown(false);
    AdsManager::OnRewardedAdHiddenEvent.Raise();
}

}  // namespace Brightwell
