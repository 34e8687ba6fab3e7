#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kits/android/NativeAdPlaceholders.h"
#include "kits/common/FramePump.h"
#include "kits/oriel/AnalyticsLog.h"
#include "kits/oriel/OrielKit.h"
#include "kits/oriel/OrielKitConfig.h"
#include "kits/oriel/RemoteConfigFile.h"

namespace kits::oriel {

// One call the game made into the kit: the method and its arguments as text.
struct OrielKitCall {
    std::string method;
    std::vector<std::string> args;
    std::int64_t frame = 0;
};

// Desktop stand-in of the advertising, analytics and remote-configuration kit. Readiness and
// advert events come on later frames as configured; analytics calls are appended as JSON
// lines to a file in the data folder; remote variables come from an optional JSON file
// (RemoteConfigFile) and, until the remote configuration is ready, every variable reads as
// its default. Every call is recorded.
class OrielKitStandIn final : public IAdvertising, public IAnalytics, public IRemoteConfig {
public:
    explicit OrielKitStandIn(OrielKitConfig config = {}, RemoteVariables remote = {});
    ~OrielKitStandIn() override;

    // Builds one from the files (either path may be empty: built-in defaults, no remote
    // values), installs it in OrielKit and starts it if a world exists.
    static std::shared_ptr<OrielKitStandIn> InstallFromFiles(const std::filesystem::path& configFile,
                                                             const std::filesystem::path& remoteConfigFile);

    // Starts counting the readiness delays in the current world. The constructor calls it when
    // a world exists; later calls do nothing.
    void Start();

    // IAdvertising and IAnalytics (one kit, one readiness).
    bool IsInitialized() const override { return initialized_; }
    AdvertisingEvents& Events() override { return events_; }
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::string_view placement) override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(std::string_view placement) override;
    void LoadBanner(BannerPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void GameplayStarted() override;
    void LevelStarted(int level) override;
    void DesignEvent(std::string_view name, float value) override;
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId) override;
    void AttributionEvent(std::string_view name, const EventParameters& parameters) override;
    void RewardedSuggested(std::string_view rewardName, std::string_view placementType) override;
    std::int64_t TotalGameplaySeconds() override;

    // IRemoteConfig
    bool IsRemoteConfigInitialized() const override { return remoteInitialized_; }
    Signal<>& RemoteConfigInitialized() override { return remoteInitializedSignal_; }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;

    // --- Scripting (tests) -------------------------------------------------------------
    void ScriptRewarded(bool available, AnswerScript answer);
    void ScriptInterstitial(bool available, AnswerScript answer);
    // Shows the rewarded video on screen (the desktop overlay) instead of the scripted
    // timing; the presenter calls `done` with whether the reward was earned.
    using RewardedPresenter = std::function<void(const std::string& placement, std::function<void(bool)> done)>;
    void SetRewardedPresenter(RewardedPresenter presenter) { presenter_ = std::move(presenter); }

    // --- Record --------------------------------------------------------------------------
    const std::vector<OrielKitCall>& Calls() const { return calls_; }
    int CallCount(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }
    const RemoteVariables& RemoteValues() const { return remote_; }
    const AnalyticsLog& AnalyticsFile() const { return log_; }
    const OrielKitConfig& Config() const { return config_; }
    // What the desktop shows of the kit's adverts, as the phone's kit covers the game: the
    // interstitial over the whole screen from its opening to its close, the banner as a strip
    // at its edge while it is shown. They take no touches.
    static constexpr const char* kInterstitialPlaceholder = "interstitial";
    static constexpr const char* kBannerPlaceholder = "banner";
    static constexpr float kBannerScreenShare = 0.07f;  // of the screen's height
    bool IsInterstitialShowing() const { return placeholders_.IsOpen(kInterstitialPlaceholder); }
    bool IsBannerShowing() const { return placeholders_.IsOpen(kBannerPlaceholder); }
    const NativeAdPlaceholders& Placeholders() const { return placeholders_; }

private:
    void Record(std::string method, std::vector<std::string> args);
    void WriteEvent(nlohmann::ordered_json record);
    void BecomeInitialized();
    void BecomeRemoteInitialized();
    AdInfo Info(std::string_view placement, std::string message = {}) const;
    void DrawBanner();

    OrielKitConfig config_;
    RemoteVariables remote_;
    AnalyticsLog log_;
    FramePump pump_;
    AdvertisingEvents events_;
    Signal<> remoteInitializedSignal_;
    RewardedPresenter presenter_;
    std::vector<OrielKitCall> calls_;
    bool started_ = false;
    bool initialized_ = false;
    bool remoteInitialized_ = false;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;  // asked to show; drawn once loaded
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    NativeAdPlaceholders placeholders_;
    double startUnscaledTime_ = 0;
};

}  // namespace kits::oriel
