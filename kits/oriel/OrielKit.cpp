/*
 * Holds the process-wide advertising, analytics and remote configuration services and hands them
 * out by reference. Install fills three shared slots, and a getter falls back to one built-in
 * empty kit while its slot is null. Callers therefore get a usable object before anything is
 * installed and need no null checks.
 */
#include "kits/oriel/OrielKit.h"

#include "engine/core/ProcessState.h"

namespace kits::oriel {
namespace {

// Answers as a kit that never becomes ready: nothing is available, actions do nothing and GetInt
// returns the caller's default.
class EmptyKit final : public IAdvertising, public IAnalytics, public IRemoteConfig {
public:
    bool IsInitialized() const override { return false; }
    AdvertisingEvents& Events() override { return events_; }
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo(std::string_view) override {}
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(std::string_view) override {}
    void LoadBanner(BannerPosition) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}

    void GameplayStarted() override {}
    void LevelStarted(int) override {}
    void DesignEvent(std::string_view, float) override {}
    void ResourceEvent(ResourceFlow, std::string_view, float, std::string_view, std::string_view) override {}
    void AttributionEvent(std::string_view, const EventParameters&) override {}
    void RewardedSuggested(std::string_view, std::string_view) override {}
    std::int64_t TotalGameplaySeconds() override { return 0; }

    bool IsRemoteConfigInitialized() const override { return false; }
    Signal<>& RemoteConfigInitialized() override { return remoteInitialized_; }
    std::int32_t GetInt(std::string_view, std::int32_t defaultValue) override { return defaultValue; }

private:
    // Real objects, so listeners can be added here without harm, but they are not carried over to
    // a kit installed later.
    AdvertisingEvents events_;
    Signal<> remoteInitialized_;
};

struct Slots {
    EmptyKit empty;
    std::shared_ptr<IAdvertising> advertising;
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<IRemoteConfig> remoteConfig;
};

Slots& GetSlots() {
    // Built on first use, so the slots are ready even when another file's static initialiser asks
    // for them.
    static Slots s;
    return s;
}

}  // namespace

void OrielKit::Install(std::shared_ptr<IAdvertising> advertising, std::shared_ptr<IAnalytics> analytics,
                       std::shared_ptr<IRemoteConfig> remoteConfig) {
    // Replaces all three slots at once; a null argument brings the empty kit back for that
    // service. The old pointers are released here, and references from the getters do not keep an
    // object alive, so fetch them anew after an install.
    Slots& s = GetSlots();
    s.advertising = std::move(advertising);
    s.analytics = std::move(analytics);
    s.remoteConfig = std::move(remoteConfig);
}

namespace {
// Initialising this constant performs the registration, with no call from elsewhere; Uninstall
// itself runs only when the callback is invoked.
const bool kStateRegistered = engine::ProcessState::Register(
    "OrielKit", [] { OrielKit::Uninstall(); }, engine::ProcessState::Platform);
}  // namespace

IAdvertising& OrielKit::Advertising() {
    Slots& s = GetSlots();
    // The slot is read on every call, so a later Install takes effect at the next one.
    return s.advertising ? *s.advertising : static_cast<IAdvertising&>(s.empty);
}

IAnalytics& OrielKit::Analytics() {
    Slots& s = GetSlots();
    return s.analytics ? *s.analytics : static_cast<IAnalytics&>(s.empty);
}

IRemoteConfig& OrielKit::RemoteConfig() {
    Slots& s = GetSlots();
    return s.remoteConfig ? *s.remoteConfig : static_cast<IRemoteConfig&>(s.empty);
}

}  // namespace kits::oriel
