#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/hud/ObjectRV.h"
#include "game/hud/PanelUI.h"

namespace Brightwell::HarborFalcon {

// A screen panel offering a world offer's reward for a video: the screen alternative to the
// panel above the offer. A tutorial offer's panel shows its tutorial line and grants at once,
// without the video, the close buttons or the decline line.
class PanelRV : public PanelUI {
public:
    static constexpr const char* kSuggestedPlacementType = "Default";

    // Authored.
    engine::Ref<engine::GameObject> tutorButtonInfo;
    engine::Ref<engine::GameObject> buttonInfo;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> backCloseButton;
    engine::Ref<engine::GameObject> loseIt;
    std::string eventName;

    template <class V>
    void Fields(V& v) {
        PanelUI::Fields(v);
        v("tutorButtonInfo", tutorButtonInfo);
        v("buttonInfo", buttonInfo);
        v("rewardButton", rewardButton);
        v("closeButton", closeButton);
        v("backCloseButton", backCloseButton);
        v("loseIt", loseIt);
        v("eventName", eventName);
    }

    void Awake() override;
    void OnDestroy() override;

    using PanelUI::Open;
    virtual void Open(ObjectRV* objectRv);
    // The reward button: a tutorial offer's reward at once, any other's after a watched video.
    void GetRewardButton();
    virtual void OnRewardWatched(bool reward) = 0;

    ObjectRV* Offer() const { return objectRv.Get(); }

protected:
    bool IsTutorOffer() const;

    engine::Ref<ObjectRV> objectRv;

private:
    int rewardClickId = 0;
};

}  // namespace Brightwell::HarborFalcon
