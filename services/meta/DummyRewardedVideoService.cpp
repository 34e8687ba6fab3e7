/*
 * Plays a whole rewarded video synchronously: listeners run inside the call, the reward included,
 * before it returns true.
 */
#include "services/meta/DummyRewardedVideoService.h"

namespace OrielGames::Internal::MetaSystems {

bool DummyRewardedVideoService::ShowRewardedVideo(const std::string& placement) {
    // Listeners may change the service: each event gets its own copy of the placement.
    const std::string shown = placement;
    // State changes before the first event, so a listener that queries the service sees a showing,
    // unavailable video from the click through to the close.
    currentPlacement = shown;
    isAvailable = false;
    isShowing = true;
    OnRewardedVideoAdClicked.Raise(shown);
    OnRewardedVideoAdOpened.Raise(shown);
    OnRewardedVideoAdStarted.Raise(shown);
    OnRewardedVideoAdShowingChanged.Raise(true);
    OnRewardedVideoAvailabilityChanged.Raise(false);
    OnRewardedVideoAdRewarded.Raise(shown, 1, shown);
    OnRewardedVideoAdClosed.Raise(shown);
    isAvailable = true;
    isShowing = false;
    OnRewardedVideoAdShowingChanged.Raise(false);
    OnRewardedVideoAvailabilityChanged.Raise(true);
    return true;
}

}  // namespace OrielGames::Internal::MetaSystems
