#pragma once

#include <string>

#include "services/meta/IRewardedVideoService.h"

namespace OrielGames::Internal::MetaSystems {

// A video that is watched to the end the moment it is asked for: every event of a whole
// successful video, in order, inside ShowRewardedVideo.
class DummyRewardedVideoService final : public IRewardedVideoService {
public:
    bool IsRewardedVideoAdAvailable() const override { return isAvailable; }
    void SetRewardedVideoAdAvailable(bool value) { isAvailable = value; }
    bool IsRewardedVideoAdShowing() const override { return isShowing; }
    const std::string& CurrentRewardedVideoAdPlacement() const override { return currentPlacement; }

    bool ShowRewardedVideo(const std::string& placement) override;
    void InformAdVideoSuggested(const std::string& placement) override { OnRewardedVideoAdSuggested.Raise(placement); }

private:
    bool isAvailable = true;
    bool isShowing = false;
    std::string currentPlacement;
};

}  // namespace OrielGames::Internal::MetaSystems
