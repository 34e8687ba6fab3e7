#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"
#include "framework/core/Event.h"

namespace OrielGames::Internal::MetaSystems {

// The rewarded videos of the meta systems (the store's video packs, the gallery's buttons),
// apart from the advert facade. Each implementation is a data asset, and which one a consumer
// holds is the asset its own field names.
class IRewardedVideoService : public engine::DataAsset {
public:
    using PlacementEvent = Brightwell::Event<const std::string&>;

    ~IRewardedVideoService() override = default;

    virtual bool IsRewardedVideoAdAvailable() const = 0;
    virtual bool IsRewardedVideoAdShowing() const = 0;
    // The placement on screen; empty when none.
    virtual const std::string& CurrentRewardedVideoAdPlacement() const = 0;

    // True when the request was accepted.
    virtual bool ShowRewardedVideo(const std::string& placement) = 0;
    // A video is being offered to the player.
    virtual void InformAdVideoSuggested(const std::string& placement) = 0;

    PlacementEvent OnRewardedVideoAdSuggested;
    PlacementEvent OnRewardedVideoAdStarted;
    PlacementEvent OnRewardedVideoAdOpened;
    PlacementEvent OnRewardedVideoAdClicked;
    PlacementEvent OnRewardedVideoAdClosed;
    PlacementEvent OnRewardedVideoAdShowFailed;
    // Reward name, reward amount, placement.
    Brightwell::Event<const std::string&, int, const std::string&> OnRewardedVideoAdRewarded;
    Brightwell::Event<bool> OnRewardedVideoAdShowingChanged;
    Brightwell::Event<bool> OnRewardedVideoAvailabilityChanged;
};

}  // namespace OrielGames::Internal::MetaSystems
