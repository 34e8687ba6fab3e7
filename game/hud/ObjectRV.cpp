/*
 * Runs an offer from the player's entry into its trigger to the closing of its panel.
 * OnTriggerEnter starts a watch, Update compares the player's position from frame to frame and
 * opens the panel on the first match, and from then on isBusy switches Update to measuring the
 * distance. The static event links the offers: OpenPanel raises it before subscribing to it, so an
 * opening offer reaches the others and not itself.
 */
#include "game/hud/ObjectRV.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon {

namespace {
// The event is static and belongs to no single offer, so its listeners are dropped through the
// process state.
const bool kStateRegistered = engine::ProcessState::Register(
    "ObjectRV", [] { ObjectRV::OnWSRVPanelOpened.Clear(); }, engine::ProcessState::Services);
}  // namespace

void ObjectRV::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetComponent<PlayerBehavior>()) return;
    playerInside = true;
    if (isBusy || !CanOpen()) return;
    watchingStillness = true;
    lastPlayerPosition = PlayerBehavior::Position();
}

void ObjectRV::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->GetComponent<PlayerBehavior>()) return;
    playerInside = false;
    // Once open, the panel stays until the player is 10 units away.
    watchingStillness = false;
}

void ObjectRV::Update() {
    if (watchingStillness && !isBusy) {
        const engine::Vector3 at = PlayerBehavior::Position();
        if (PlayerBehavior::IsSamePosition(at, lastPlayerPosition)) {
            watchingStillness = false;
            OpenPanel();
        }
        // Moving the reference makes this a test for one still frame, not for a return to the
        // entry point.
        lastPlayerPosition = at;
        return;
    }
    // Waiting for the player to leave: the full distance, height included.
    if (isBusy && (PlayerBehavior::Position() - GetTransform()->Position()).Magnitude() >= kLeaveDistance)
        HideWSRVPanel(false);
}

void ObjectRV::OpenPanel() {
    WorldSpaceRVPanel* panel = wsRVPanel.Get();
    // Without a panel isBusy stays false, and Update has already ended the watch, so another try
    // needs a new trigger entry.
    if (!panel) return;
    isBusy = true;
    InitWorldSpaceRVPanel();
    panel->Show(rewardName, gems);
    rewardConnection = panel->OnRewardGranted.Connect([this] { OnRewardGranted(); });
}

void ObjectRV::InitWorldSpaceRVPanel() {
    OnWSRVPanelOpened.Raise();
    otherOpenedConnection = OnWSRVPanelOpened.Connect([this] { OnSomeOtherRVOpened(); });
}

void ObjectRV::HideWSRVPanel(bool completely) {
    otherOpenedConnection.Disconnect();
    rewardConnection.Disconnect();
    if (WorldSpaceRVPanel* panel = wsRVPanel.Get()) panel->Hide(completely);
    isBusy = false;
}

void ObjectRV::InitRVInfo(const std::string& infoText) {
    if (WorldSpaceRVPanel* panel = wsRVPanel.Get()) panel->InitRVInfo(infoText);
}

void ObjectRV::ResetWSRVPanel() {
    if (WorldSpaceRVPanel* panel = wsRVPanel.Get()) panel->ResetUI();
}

void ObjectRV::OnDisable() {
    // Both callbacks capture this, so they must not stay connected once the offer is disabled.
    otherOpenedConnection.Disconnect();
    rewardConnection.Disconnect();
    isBusy = false;
    ForgetPlayer();
}

}  // namespace Brightwell::HarborFalcon
