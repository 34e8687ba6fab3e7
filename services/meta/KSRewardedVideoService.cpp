/*
 * Passes video requests to the installed advertising kit and turns the kit's callbacks into this
 * service's events. Showing or suggesting a video first makes sure the callbacks hang on the
 * current kit; the close and failure callbacks then free the single slot that an accepted request
 * took. That slot is isShowing together with currentPlacement, and the two are set and cleared
 * together.
 */
#include "services/meta/KSRewardedVideoService.h"

#include "engine/core/Log.h"
#include "kits/oriel/OrielKit.h"

namespace OrielGames::Internal::MetaSystems {

using kits::oriel::AdInfo;
using kits::oriel::OrielKit;

// Cheap to repeat: with the same kit it returns at once, so no handler is added twice. For a
// different kit, Leave runs before the new ids overwrite the old ones.
void KSRewardedVideoService::Listen() {
    if (kit == &OrielKit::Advertising()) return;
    Leave();
    kit = &OrielKit::Advertising();
    kits::oriel::AdvertisingEvents& events = kit->Events();
    startedId = events.rewardedStarted.Add([this](const AdInfo& ad) { OnRewardedVideoAdStarted.Raise(ad.placement); });
    rewardedId = events.rewarded.Add([this](const AdInfo& ad) {
        // The placement as it stands now: empty when the reward comes after the close.
        const std::string placement = currentPlacement;
        OnRewardedVideoAdRewarded.Raise(ad.placement, 1, placement);
    });
    closedId = events.rewardedClosed.Add([this](const AdInfo& ad) {
        // The slot is freed before the event, so a listener may ask for the next video from inside
        // it; freeing it afterwards would wipe that new request.
        Ended();
        OnRewardedVideoAdClosed.Raise(ad.placement);
    });
    failedId = events.rewardedShowFailed.Add([this](const AdInfo& ad) {
        Ended();
        OnRewardedVideoAdShowFailed.Raise(ad.placement);
    });
}

KSRewardedVideoService::~KSRewardedVideoService() { Leave(); }

void KSRewardedVideoService::Leave() {
    // Only while that kit is still the installed one: an uninstalled kit may be gone.
    if (!kit || kit != &OrielKit::Advertising()) {
        kit = nullptr;
        return;
    }
    kits::oriel::AdvertisingEvents& events = kit->Events();
    events.rewardedStarted.Remove(startedId);
    events.rewarded.Remove(rewardedId);
    events.rewardedClosed.Remove(closedId);
    events.rewardedShowFailed.Remove(failedId);
    kit = nullptr;
}

bool KSRewardedVideoService::IsRewardedVideoAdAvailable() const {
    return OrielKit::Advertising().IsRewardedVideoAvailable();
}

bool KSRewardedVideoService::ShowRewardedVideo(const std::string& placement) {
    if (isShowing) {
        engine::Log::ErrorF("Can't display RV:{} now, there's another RV:{} showing.", placement, currentPlacement);
        return false;
    }
    Listen();
    // The slot is taken before the kit is called, so a failure reported from inside that call
    // finds it and frees it.
    currentPlacement = placement;
    isShowing = true;
    kit->ShowRewardedVideo(placement);
    return true;
}

void KSRewardedVideoService::InformAdVideoSuggested(const std::string& placement) {
    Listen();
    OrielKit::Analytics().RewardedSuggested(placement, DEFAULT_PLACEMENT_TYPE);
    OnRewardedVideoAdSuggested.Raise(placement);
}

void KSRewardedVideoService::Ended() {
    currentPlacement.clear();
    isShowing = false;
}

}  // namespace OrielGames::Internal::MetaSystems
