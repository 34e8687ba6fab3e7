#include "services/meta/KSRewardedVideoService.h"

#include "engine/core/Log.h"
#include "kits/oriel/OrielKit.h"

namespace OrielGames::Internal::MetaSystems {

using kits::oriel::AdInfo;
using kits::oriel::OrielKit;

KSRewardedVideoService::KSRewardedVideoService() : kit(&OrielKit::Advertising()) {
    kits::oriel::AdvertisingEvents& events = kit->Events();
    startedId = events.rewardedStarted.Add([this](const AdInfo& ad) { OnRewardedVideoAdStarted.Raise(ad.placement); });
    rewardedId = events.rewarded.Add([this](const AdInfo& ad) {
        // The placement as it stands now: empty when the reward comes after the close.
        const std::string placement = currentPlacement;
        OnRewardedVideoAdRewarded.Raise(ad.placement, 1, placement);
    });
    closedId = events.rewardedClosed.Add([this](const AdInfo& ad) {
        Ended();
        OnRewardedVideoAdClosed.Raise(ad.placement);
    });
    failedId = events.rewardedShowFailed.Add([this](const AdInfo& ad) {
        Ended();
        OnRewardedVideoAdShowFailed.Raise(ad.placement);
    });
}

KSRewardedVideoService::~KSRewardedVideoService() {
    // Only while that kit is still the installed one: an uninstalled kit may be gone.
    if (kit != &OrielKit::Advertising()) return;
    kits::oriel::AdvertisingEvents& events = kit->Events();
    events.rewardedStarted.Remove(startedId);
    events.rewarded.Remove(rewardedId);
    events.rewardedClosed.Remove(closedId);
    events.rewardedShowFailed.Remove(failedId);
}

bool KSRewardedVideoService::IsRewardedVideoAdAvailable() const { return kit->IsRewardedVideoAvailable(); }

bool KSRewardedVideoService::ShowRewardedVideo(const std::string& placement) {
    if (isShowing) {
        engine::Log::ErrorF("Can't display RV:{} now, there's another RV:{} showing.", placement, currentPlacement);
        return false;
    }
    currentPlacement = placement;
    isShowing = true;
    kit->ShowRewardedVideo(placement);
    return true;
}

void KSRewardedVideoService::InformAdVideoSuggested(const std::string& placement) {
    OrielKit::Analytics().RewardedSuggested(placement, DEFAULT_PLACEMENT_TYPE);
    OnRewardedVideoAdSuggested.Raise(placement);
}

void KSRewardedVideoService::Ended() {
    currentPlacement.clear();
    isShowing = false;
}

}  // namespace OrielGames::Internal::MetaSystems
