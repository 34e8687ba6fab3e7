/*
 * Slides the hooks offer in and out and starts its rewarded video. SuggestRV shows the panel and
 * then reports the suggestion to analytics; Hide leaves DisableCanvas to the end of the slide.
 */
#include "game/fishing/FishingHooksPanelRV.h"

#include "engine/core/GameObject.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIRewardWindow.h"
#include "kits/oriel/OrielKit.h"
#include "services/ads/AdsManager.h"

namespace Brightwell::HarborFalcon::Fishing {

void FishingHooksPanelRV::Show() {
    FloatingJoystick::HideAndReset();
    slide.In(fadeImage.Get(), FADE_ALPHA, panelRectTransform.Get(), DEFAULT_POSITION, HIDE_POSITION);
}

void FishingHooksPanelRV::Hide() {
    // The slide outlasts this call, so its callback looks the panel up again through a Ref instead
    // of keeping a raw pointer.
    engine::Ref<FishingHooksPanelRV> self(this);
    slide.Out(fadeImage.Get(), panelRectTransform.Get(), HIDE_POSITION, [self] {
        if (FishingHooksPanelRV* panel = self.Get()) panel->DisableCanvas();
    });
}

void FishingHooksPanelRV::DisableCanvas() {
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    GetGameObject()->SetActive(false);
}

void FishingHooksPanelRV::SuggestRV() {
    Show();
    kits::oriel::OrielKit::Analytics().RewardedSuggested(ANALYTICS_NAME, SUGGESTED_PLACEMENT_TYPE);
}

void FishingHooksPanelRV::GetAdditionalHooksRV() {
    // Set first, so that the video starts under this placement's name.
    AdsManager::RewardedVideoName = ANALYTICS_NAME;
    AdsManager::ShowRewardBasedVideo([](bool) { UIController::HidePage<UIRewardWindow>(); });
}

}  // namespace Brightwell::HarborFalcon::Fishing
