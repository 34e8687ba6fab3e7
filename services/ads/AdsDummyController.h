#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdsData.h"

namespace Brightwell {

class DummyHandler;

// The simulated module's overlay: a banner strip, an interstitial panel with a close button
// and a rewarded panel with a close and a reward button, over the whole game. It survives
// scene changes; the buttons answer through the simulated module.
class AdsDummyController final : public engine::Component {
public:
    static constexpr int kSortingOrder = 1100;

    // Authored.
    engine::Ref<engine::RectTransform> banner;
    engine::Ref<engine::GameObject> interstitialPanel;
    engine::Ref<engine::GameObject> rewardedPanel;
    engine::Ref<engine::Button> interstitialCloseButton;
    engine::Ref<engine::Button> rewardedCloseButton;
    engine::Ref<engine::Button> rewardButton;

    template <class V>
    void Fields(V& v) {
        v("banner", banner);
        v("interstitialPanel", interstitialPanel);
        v("rewardedPanel", rewardedPanel);
        v("interstitialCloseButton", interstitialCloseButton);
        v("rewardedCloseButton", rewardedCloseButton);
        v("rewardButton", rewardButton);
    }

    // Pins the banner to the edge the settings name and hands the buttons to `handler`.
    void Init(const AdsData& settings, DummyHandler* handler);
    void OnDestroy() override;

    void SetBannerShown(bool shown);
    void SetInterstitialShown(bool shown);
    void SetRewardedShown(bool shown);
    bool IsBannerShown() const;
    bool IsInterstitialShown() const;
    bool IsRewardedShown() const;

private:
    void Unhook();

    DummyHandler* handler_ = nullptr;
    int interstitialCloseId_ = 0;
    int rewardedCloseId_ = 0;
    int rewardId_ = 0;
};

// Registers the overlay's component for the templates.
void RegisterAdsComponents();

}  // namespace Brightwell
