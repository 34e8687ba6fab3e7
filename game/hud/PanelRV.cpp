/*
 * Opens a panel for one ObjectRV, fits its buttons to the kind of offer and carries a press of the
 * reward button to OnRewardWatched, which derived classes implement.
 */
#include "game/hud/PanelRV.h"

#include "kits/oriel/OrielKit.h"
#include "services/ads/AdsManager.h"

namespace Brightwell::HarborFalcon {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (engine::GameObject* o = g.Get()) o->SetActive(shown);
}
}  // namespace

void PanelRV::Awake() {
    if (engine::Button* b = rewardButton.Get()) rewardClickId = b->onClick.AddListener([this] { GetRewardButton(); });
    // Either close button shuts the panel, the reward declined.
    for (const auto& close : {closeButton, backCloseButton})
        if (engine::GameObject* g = close.Get())
            if (auto* b = g->GetComponent<engine::Button>()) b->onClick.AddListener([this] { Close(); });
}

void PanelRV::OnDestroy() {
    if (engine::Button* b = rewardButton.Get()) b->onClick.RemoveListener(rewardClickId);
}

bool PanelRV::IsTutorOffer() const {
    // A null offer counts as an ordinary one, so its reward still asks for a video.
    const ObjectRV* offer = objectRv.Get();
    return offer && offer->IsTutor();
}

void PanelRV::Open(ObjectRV* offer) {
    // Stored before IsTutorOffer is asked below, which would otherwise judge the previous offer.
    objectRv = offer;
    Open();
    const bool tutor = IsTutorOffer();
    SetShown(tutorButtonInfo, tutor);
    SetShown(buttonInfo, !tutor);
    SetShown(closeButton, !tutor);
    SetShown(backCloseButton, !tutor);
    SetShown(loseIt, !tutor);
    if (!tutor) kits::oriel::OrielKit::Analytics().RewardedSuggested(eventName, kSuggestedPlacementType);
}

void PanelRV::GetRewardButton() {
    // PanelUI::Close clears the open flag before its animation runs, so a press on a shrinking
    // panel is ignored.
    if (!IsOpen()) return;
    if (IsTutorOffer()) {
        OnRewardWatched(true);
        return;
    }
    // The name is static and shared by all callers, so it is set just before each request.
    AdsManager::RewardedVideoName = eventName;
    engine::Ref<engine::GameObject> self(GetGameObject());
    AdsManager::ShowRewardBasedVideo([this, self](bool reward) {
        // A panel gone (or shut) while the video ran grants nothing.
        if (self.Get() && IsOpen()) OnRewardWatched(reward);
    });
}

}  // namespace Brightwell::HarborFalcon
