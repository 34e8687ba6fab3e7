#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/Event.h"
#include "game/hud/WorldSpaceRVPanel.h"

namespace engine {
class Collider;
}

namespace Brightwell::HarborFalcon {

// A world object offered for a rewarded video (or its gem price): a money can, the hoverboard,
// a dock's worker rush. The player stands still in its trigger and its panel opens; walking 10
// units away collapses the panel back to its bubble. Opening one offer's panel collapses every
// other open one.
class ObjectRV : public engine::Component {
public:
    static constexpr const char* HIDE_HASH = "Hide";  // animator trigger
    static constexpr float kLeaveDistance = 10.0f;

    // Any offer opened its panel: the others collapse theirs.
    static inline Event<> OnWSRVPanelOpened;

    // Authored: the panel above the offer, the offer's reward name (the advert asked for, the
    // gem spending's item) and its gem price.
    engine::Ref<WorldSpaceRVPanel> wsRVPanel;
    std::string rewardName;
    std::int32_t gems = 0;

    template <class V>
    void Fields(V& v) {
        v("wsRVPanel", wsRVPanel);
        v("rewardName", rewardName);
        v("gems", gems);
    }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;
    void OnDisable() override;

    // The panel's reward.
    virtual void OnRewardGranted() = 0;
    // Another offer opened its panel.
    virtual void OnSomeOtherRVOpened() { HideWSRVPanel(false); }

    // The bubble's text, shown at once.
    void InitRVInfo(const std::string& infoText);
    void ResetWSRVPanel();
    void InvokeOnHidden() { OnHidden.Raise(); }
    void InvokeOnRewardGranted() { OnRewardGrantedEvent.Raise(); }
    // Collapses every other open panel, then listens for the next one that opens.
    void InitWorldSpaceRVPanel();
    void HideWSRVPanel(bool completely);

    bool IsBusy() const { return isBusy; }
    bool IsTutor() const { return isTutor; }
    void SetTutor(bool tutor) { isTutor = tutor; }

    Event<> OnHidden;
    Event<> OnRewardGrantedEvent;

protected:
    // Whether standing still may open the panel now (a can paying out may not).
    virtual bool CanOpen() const { return true; }
    // Stops watching for the player to stand still.
    void StopStandingStill() { watchingStillness = false; }
    void ForgetPlayer() {
        watchingStillness = false;
        playerInside = false;
    }

    bool isBusy = false;
    bool isTutor = false;

private:
    void OpenPanel();

    bool playerInside = false;
    bool watchingStillness = false;
    engine::Vector3 lastPlayerPosition{};
    Connection rewardConnection;
    Connection otherOpenedConnection;
};

}  // namespace Brightwell::HarborFalcon
