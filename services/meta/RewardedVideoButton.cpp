/*
 * Keeps a button in step with a rewarded-video service and passes the reward on. Awake hooks the
 * click and the service's events; a click disables the button and requests the video, while an
 * availability or showing change runs Refresh, which works the state out afresh from the service.
 */
#include "services/meta/RewardedVideoButton.h"

#include "engine/core/GameObject.h"

namespace OrielGames::Internal::MetaSystems {

void RewardedVideoButton::Awake() {
    if (!button) button = GetGameObject()->GetComponent<engine::Button>();
    // The callbacks hold this Ref rather than the raw pointer, so one that fires after the
    // component is destroyed finds null and does nothing.
    engine::Ref<RewardedVideoButton> self(this);
    if (engine::Button* b = button.Get())
        clickId = b->onClick.AddListener([self] {
            if (RewardedVideoButton* me = self.Get()) me->OnClick();
        });
    if (IRewardedVideoService* s = service.Get()) {
        auto refresh = [self](bool) {
            if (RewardedVideoButton* me = self.Get()) me->Refresh();
        };
        showingChanged = s->OnRewardedVideoAdShowingChanged.Connect(refresh);
        availabilityChanged = s->OnRewardedVideoAvailabilityChanged.Connect(refresh);
        // Rewards of other placements arrive on the same event and are passed over.
        rewarded = s->OnRewardedVideoAdRewarded.Connect([self](const std::string&, int, const std::string& where) {
            RewardedVideoButton* me = self.Get();
            if (me && where == me->placement) me->onRewarded.Invoke();
        });
    }
    Refresh();
}

void RewardedVideoButton::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(clickId);
    clickId = 0;
}

void RewardedVideoButton::OnClick() {
    IRewardedVideoService* s = service.Get();
    if (!s) return;
    // Disabled before the request, so a Refresh set off during the request has the last word.
    SetEnabled(false);
    s->ShowRewardedVideo(placement);
}

void RewardedVideoButton::Refresh() {
    IRewardedVideoService* s = service.Get();
    SetEnabled(s && s->IsRewardedVideoAdAvailable() && !s->IsRewardedVideoAdShowing());
}

void RewardedVideoButton::SetEnabled(bool enabled) {
    // lastShownSet lets the first call through even when it says false, which equals lastShown's
    // initial value; later repeats are skipped.
    if (lastShownSet && lastShown == enabled) return;
    lastShownSet = true;
    lastShown = enabled;
    switch (buttonDisableMode) {
        case ButtonDisableMode::None: break;
        case ButtonDisableMode::SetInteractable:
            if (engine::Button* b = button.Get()) b->SetInteractable(enabled);
            break;
        case ButtonDisableMode::SetGameObjectActive: GetGameObject()->SetActive(enabled); break;
    }
}

}  // namespace OrielGames::Internal::MetaSystems
