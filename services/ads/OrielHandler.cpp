/*
 * Drives the advertising kit on behalf of the facade. Init takes the installed kit and waits until
 * it is ready; OnKitInitialized then subscribes to its events on the main thread and announces the
 * module. Each subscription leaves an undo function in unsubscribe_ for the destructor to run. A
 * show call just starts an ad: its outcome arrives later as a kit event, which is turned into
 * AdsManager events and the execution of the waiting callback.
 */
#include "services/ads/OrielHandler.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "kits/oriel/OrielKit.h"
#include "services/ads/AdsManager.h"

namespace Brightwell {

using kits::oriel::AdInfo;
using kits::oriel::OrielKit;

namespace {

std::string Describe(const AdInfo& info) {
    return fmt::format("{} ({}) {}", info.placement, info.network, info.message);
}

// Every kit event reaches the game through the main-thread queue: the kit may call from its own.
template <class Signal, class Handler>
std::function<void()> Relay(Signal& signal, Handler handler) {
    // The info is captured by value because the queued job runs later, when the kit's reference
    // may no longer be valid.
    const int id = signal.Add([handler](const AdInfo& info) {
        AdsManager::CallEventInMainThread([handler, info] { handler(info); });
    });
    // The undo keeps a reference to the kit's signal, so it may be called only while that kit
    // exists.
    return [&signal, id] { signal.Remove(id); };
}

}  // namespace

OrielHandler::~OrielHandler() {
    // A kit that was replaced (or went) keeps no listener of ours to undo.
    if (kit_ && kit_ == &OrielKit::Advertising())
        for (auto& undo : unsubscribe_) undo();
}

void OrielHandler::Init(AdsData* settings) {
    adsSettings = settings;
    AdsManager::SystemLog("[AdsManager]: Oriel Advertisement is trying to initialize!");
    if (kit_) return;  // already waiting for the kit, or set up
    kit_ = &OrielKit::Advertising();
    // A kit that is ready already is handled directly, with no listener for its initialized event.
    if (kit_->IsInitialized()) {
        OnKitInitialized();
        return;
    }
    const int id = kit_->Events().initialized.Add([this] { OnKitInitialized(); });
    kits::oriel::IAdvertising* kit = kit_;
    unsubscribe_.push_back([kit, id] { kit->Events().initialized.Remove(id); });
}

// The test for isInitialized sits inside the queued job, so if two notices are queued, the second
// finds the flag set and the events are not subscribed twice.
void OrielHandler::OnKitInitialized() {
    AdsManager::CallEventInMainThread([this] {
        if (isInitialized) return;
        AdsManager::SystemLog("[AdsManager]: Oriel Advertisement is initialized!");
        isInitialized = true;
        // Subscribing comes before the announcement, so an ad started by a listener of that event
        // already has its kit events relayed.
        Subscribe();
        AdsManager::OnAdsModuleInitializedEvent.Raise(moduleType);
    });
}

void OrielHandler::Subscribe() {
    using M = AdsManager;
    auto& e = kit_->Events();
    unsubscribe_.push_back(Relay(e.rewardedStarted, [](const AdInfo& info) {
        M::SystemLog("[AdsManager]: OnRewardedVideoAdStarted event received with message: " + Describe(info));
        M::OnRewardedAdDisplayedEvent.Raise();
        M::ResetInterstitialDelayTime();
    }));
    // The reward is granted on this event and not on closing. The callback runs last, after the
    // interstitial delay was reset and the next video requested.
    unsubscribe_.push_back(Relay(e.rewarded, [](const AdInfo&) {
        M::SystemLog("[AdsManager]: OnRewardedVideoAdRewarded event received");
        M::OnRewardedAdReceivedRewardEvent.Raise();
        M::ResetInterstitialDelayTime();
        M::RequestRewardBasedVideo();
        M::ExecuteRewardVideoCallback(true);
    }));
    unsubscribe_.push_back(Relay(e.rewardedShowFailed, [](const AdInfo& info) {
        M::SystemLog("[AdsManager]: OnRewardedVideoAdShowFailed event received with message: " + Describe(info));
        M::ExecuteRewardVideoCallback(false);
        M::OnRewardedAdLoadFailedEvent.Raise();
    }));
    // Closing executes no reward callback: the answer comes from the rewarded or the show-failed
    // event.
    unsubscribe_.push_back(Relay(e.rewardedClosed, [](const AdInfo&) {
        M::SystemLog("[AdsManager]: OnRewardedVideoClosed event received");
        engine::Log::Info(fmt::format("[AdsManager]: RV IS SHOWN - {}", engine::Time::TimeAsDouble()));
        M::OnRewardedAdHiddenEvent.Raise();
        M::ResetRewardVideoWaitingStatus();
    }));
    unsubscribe_.push_back(Relay(e.bannerLoaded, [](const AdInfo&) {
        M::SystemLog("[AdsManager]: HandleAdLoaded event received");
        M::OnBannerAdLoadedEvent.Raise();
    }));
    unsubscribe_.push_back(Relay(e.bannerLoadFailed, [](const AdInfo& info) {
        M::SystemLog("[AdsManager]: HandleFailedToReceiveAd event received with message: " + Describe(info));
        M::OnBannerAdLoadFailedEvent.Raise();
    }));
    unsubscribe_.push_back(Relay(e.bannerClicked, [](const AdInfo&) {
        M::SystemLog("[AdsManager]: OnBannerAdClickedEvent event received");
        M::OnBannerAdClickedEvent.Raise();
    }));
    // The banner is loaded after its three listeners are in place, so that its load result is not
    // missed.
    kit_->LoadBanner(kits::oriel::BannerPosition::Bottom);
    // A closed interstitial counts as displayed, hence true. Here the hidden event comes before
    // the callback, the reverse of DummyHandler.
    unsubscribe_.push_back(Relay(e.interstitialClosed, [](const AdInfo&) {
        M::SystemLog("[AdsManager]: OnInterstitialAdClosed event received");
        engine::Log::Info(fmt::format("[AdsManager]: IS IS SHOWN - {}", engine::Time::TimeAsDouble()));
        M::OnInterstitialHiddenEvent.Raise();
        M::ExecuteInterstitialCallback(true);
    }));
    unsubscribe_.push_back(Relay(e.interstitialOpened, [](const AdInfo&) {
        M::SystemLog("[AdsManager]: OnInterstitialAdOpened event received");
        M::OnInterstitialDisplayedEvent.Raise();
    }));
    unsubscribe_.push_back(Relay(e.interstitialShowFailed, [](const AdInfo&) {
        M::SystemLog("[AdsManager]: OnInterstitialAdShowFailed event received");
        M::ExecuteInterstitialCallback(false);
    }));
}

void OrielHandler::ShowBanner() {
    if (isInitialized && kit_) kit_->ShowBanner();
}

// Hiding and destroying need just the kit pointer, while showing also waits for initialization.
void OrielHandler::HideBanner() {
    if (kit_) kit_->HideBanner();
}

void OrielHandler::DestroyBanner() {
    if (kit_) kit_->DestroyBanner();
}

// The callback passed in is used just to refuse when the module is not ready. Otherwise the answer
// goes through AdsManager::ExecuteInterstitialCallback when the kit reports the ad closed or
// failed to show.
void OrielHandler::ShowInterstitial(InterstitialCallback callback) {
    if (!isInitialized || !kit_) {
        if (callback) callback(false);
        return;
    }
    kit_->ShowInterstitial("interstitial");
}

// Reports false before Init, when there is no kit to ask.
bool OrielHandler::IsInterstitialLoaded() { return kit_ && kit_->IsInterstitialAvailable(); }

// The parameter is ignored; the kit's reward and show-failed events answer through
// AdsManager::ExecuteRewardVideoCallback.
void OrielHandler::ShowRewardedVideo(RewardedVideoCallback) {
    if (isInitialized && kit_) kit_->ShowRewardedVideo(AdsManager::RewardedVideoName);
}

bool OrielHandler::IsRewardedVideoLoaded() { return kit_ && kit_->IsRewardedVideoAvailable(); }

}  // namespace Brightwell
