/*
 * Drives the on-screen panels that stand for a banner, an interstitial and a rewarded video. Init
 * places the banner, ties the buttons to the handler and hides all three panels; the setters then
 * show or hide them, and button clicks go back to the handler as close events. The handler is held
 * by plain pointer, and Unhook clears it together with the listeners.
 */
#include "services/ads/AdsDummyController.h"

#include "engine/reflect/ComponentRegistry.h"
#include "services/ads/DummyHandler.h"

namespace Brightwell {

namespace {

void Show(engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}

bool Shown(const engine::GameObject* g) { return g && g->ActiveSelf(); }

}  // namespace

void AdsDummyController::Init(const AdsData& settings, DummyHandler* handler) {
    // Removes the listeners of an earlier Init first; otherwise one click would reach the handler
    // twice.
    Unhook();
    handler_ = handler;
    if (engine::RectTransform* rect = banner.Get()) {
        const bool top = settings.dummyContainer.bannerPosition == BannerPosition::Top;
        rect->SetPivot({0.5f, top ? 1.0f : 0.0f});
        // The anchors span the parent's full width, and the pivot sits on the same edge as the
        // anchors, so position 0 puts the banner flush with it. Top uses y 1 for both, bottom y 0.
        rect->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
        rect->SetAnchoredPosition({0, 0});
    }
    // A handler that goes (the facade reset) leaves buttons that do nothing.
    if (engine::Button* b = interstitialCloseButton.Get())
        interstitialCloseId_ = b->onClick.AddListener([this] {
            if (handler_) handler_->OnInterstitialClosed();
        });
    if (engine::Button* b = rewardedCloseButton.Get())
        rewardedCloseId_ = b->onClick.AddListener([this] {
            // The two rewarded buttons differ only in this flag: false closes without the reward,
            // true with it. Hiding the panel is not done here.
            if (handler_) handler_->OnRewardedClosed(false);
        });
    if (engine::Button* b = rewardButton.Get())
        rewardId_ = b->onClick.AddListener([this] {
            if (handler_) handler_->OnRewardedClosed(true);
        });
    SetBannerShown(false);
    SetInterstitialShown(false);
    SetRewardedShown(false);
}

// The listeners capture this, so they must be taken off the buttons before the component goes,
// which is why OnDestroy calls it.
void AdsDummyController::Unhook() {
    if (engine::Button* b = interstitialCloseButton.Get()) b->onClick.RemoveListener(interstitialCloseId_);
    if (engine::Button* b = rewardedCloseButton.Get()) b->onClick.RemoveListener(rewardedCloseId_);
    if (engine::Button* b = rewardButton.Get()) b->onClick.RemoveListener(rewardId_);
    interstitialCloseId_ = rewardedCloseId_ = rewardId_ = 0;
    handler_ = nullptr;
}

void AdsDummyController::OnDestroy() { Unhook(); }

void AdsDummyController::SetBannerShown(bool shown) {
    if (engine::RectTransform* rect = banner.Get()) Show(rect->GetGameObject(), shown);
}
void AdsDummyController::SetInterstitialShown(bool shown) { Show(interstitialPanel.Get(), shown); }
void AdsDummyController::SetRewardedShown(bool shown) { Show(rewardedPanel.Get(), shown); }

// A panel that is not assigned reads as not shown, matching the setters, which ignore it.
bool AdsDummyController::IsBannerShown() const {
    const engine::RectTransform* rect = banner.Get();
    return rect && Shown(rect->GetGameObject());
}
bool AdsDummyController::IsInterstitialShown() const { return Shown(interstitialPanel.Get()); }
bool AdsDummyController::IsRewardedShown() const { return Shown(rewardedPanel.Get()); }

void RegisterAdsComponents() { engine::ComponentRegistry::Register<AdsDummyController>("AdsDummyController"); }

}  // namespace Brightwell
