#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kits/common/Signal.h"

namespace kits::oriel {

// The publisher's advertising, analytics and remote-configuration kit, as the game's advert
// facade, analytics and remote variables call it. On a phone these are the kit's own
// libraries; on desktop OrielKitStandIn. All calls and events are on the main thread.

enum class BannerPosition { Bottom, Top };

// What the kit tells about one advert event.
struct AdInfo {
    std::string placement;
    std::string network;
    std::string message;
};

struct AdvertisingEvents {
    Signal<> initialized;
    Signal<const AdInfo&> rewardedStarted;
    Signal<const AdInfo&> rewarded;  // the reward was earned
    Signal<const AdInfo&> rewardedShowFailed;
    Signal<const AdInfo&> rewardedClosed;
    Signal<const AdInfo&> bannerLoaded;
    Signal<const AdInfo&> bannerLoadFailed;
    Signal<const AdInfo&> bannerClicked;
    Signal<const AdInfo&> interstitialOpened;
    Signal<const AdInfo&> interstitialClosed;
    Signal<const AdInfo&> interstitialShowFailed;
};

class IAdvertising {
public:
    virtual ~IAdvertising() = default;
    virtual bool IsInitialized() const = 0;
    virtual AdvertisingEvents& Events() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual void LoadBanner(BannerPosition position) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

enum class ResourceFlow { Source, Sink };
using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Shares the advertising side's initialised state: it is one kit.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual bool IsInitialized() const = 0;
    virtual void GameplayStarted() = 0;
    virtual void LevelStarted(int level) = 0;
    virtual void DesignEvent(std::string_view name, float value) = 0;
    virtual void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                               std::string_view itemId) = 0;
    virtual void AttributionEvent(std::string_view name, const EventParameters& parameters) = 0;
    virtual void RewardedSuggested(std::string_view rewardName, std::string_view placementType) = 0;
    // Play time the kit has counted, in whole seconds.
    virtual std::int64_t TotalGameplaySeconds() = 0;
};

// Remote integer variables, with their own readiness.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual bool IsRemoteConfigInitialized() const = 0;
    virtual Signal<>& RemoteConfigInitialized() = 0;
    // The remote value of the key, or defaultValue when the remote configuration has none.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
};

// Where the kit is installed. Until something is installed, each side is an empty kit that
// never becomes ready, records nothing and answers every variable with its default.
class OrielKit {
public:
    static void Install(std::shared_ptr<IAdvertising> advertising, std::shared_ptr<IAnalytics> analytics,
                        std::shared_ptr<IRemoteConfig> remoteConfig);
    // An object implementing all three sides (the stand-in).
    template <class T>
    static void InstallAll(const std::shared_ptr<T>& kit) {
        Install(kit, kit, kit);
    }
    static void Uninstall() { Install(nullptr, nullptr, nullptr); }

    static IAdvertising& Advertising();
    static IAnalytics& Analytics();
    static IRemoteConfig& RemoteConfig();
};

}  // namespace kits::oriel
