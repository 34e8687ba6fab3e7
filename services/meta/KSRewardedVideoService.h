#pragma once

#include <string>

#include "services/meta/IRewardedVideoService.h"

namespace kits::oriel {
class IAdvertising;
}

namespace OrielGames::Internal::MetaSystems {

// Rewarded videos through the publisher's advertising kit, one at a time: a request while a
// video shows is refused until the kit reports it closed or failed.
//
// The kit tells no availability change and no click, so those two events stay silent, and its
// reward carries no reward record: the reward is named after the ad's placement, amount 1.
class KSRewardedVideoService final : public IRewardedVideoService {
public:
    static constexpr const char* DEFAULT_PLACEMENT_TYPE = "Default";

    // Listens to the installed kit from the first call on (again when another kit is installed).
    KSRewardedVideoService() = default;
    ~KSRewardedVideoService() override;
    KSRewardedVideoService(const KSRewardedVideoService&) = delete;
    KSRewardedVideoService& operator=(const KSRewardedVideoService&) = delete;

    bool IsRewardedVideoAdAvailable() const override;
    bool IsRewardedVideoAdShowing() const override { return isShowing; }
    const std::string& CurrentRewardedVideoAdPlacement() const override { return currentPlacement; }

    bool ShowRewardedVideo(const std::string& placement) override;
    void InformAdVideoSuggested(const std::string& placement) override;

private:
    void Listen();
    void Leave();
    void Ended();

    kits::oriel::IAdvertising* kit = nullptr;
    int startedId = 0, rewardedId = 0, closedId = 0, failedId = 0;
    bool isShowing = false;
    std::string currentPlacement;
};

}  // namespace OrielGames::Internal::MetaSystems
