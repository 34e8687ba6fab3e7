/*
 * Takes the hoverboard pickup from its placement to its disappearance. Init puts it at a point and
 * clears the state of the last use. It then leaves through OnRewardGranted or Hide, which both
 * disable the trigger and call PlayHide; the object is deactivated in OnHoverHidden, once the hide
 * animation reports its end.
 */
#include "game/hud/HoverboardRVBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerBehavior.h"
#include "game/hud/HoverboardSpawner.h"

namespace Brightwell::HarborFalcon {

void HoverboardRVBehavior::Awake() {
    if (!trigger.Get()) trigger = GetGameObject()->GetComponent<engine::Collider>();
    RegisterMessageHandler(HOVER_HIDDEN_EVENT, [this](const std::string&) { OnHoverHidden(); });
}

void HoverboardRVBehavior::Init(engine::Vector3 position) {
    GetGameObject()->SetActive(true);
    GetTransform()->SetPosition(position);
    SetTriggerEnabled(true);
    isTutor = false;
    isBusy = false;
    isHiding = false;
    ResetWSRVPanel();
    InitRVInfo(INFO_TEXT);
}

void HoverboardRVBehavior::SetTriggerEnabled(bool enabled) {
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(enabled);
}

void HoverboardRVBehavior::PlayHide() {
    // Set before the branch, because without a usable animator OnHoverHidden runs at once and
    // clears it again.
    isHiding = true;
    engine::Animator* a = animator.Get();
    if (a && a->HasParameter(HIDE_HASH)) a->SetTrigger(HIDE_HASH);
    else OnHoverHidden();
}

void HoverboardRVBehavior::OnRewardGranted() {
    HideWSRVPanel(false);
    StopStandingStill();
    PlayerBehavior::ActivateHoverboard();
    SetTriggerEnabled(false);
    PlayHide();
    if (hoverboardSpawner) hoverboardSpawner->ActivateHoverboard(false);
    InvokeOnRewardGranted();
    InvokeOnHidden();
}

bool HoverboardRVBehavior::Hide() {
    // Refusing while already hiding also keeps the hidden callback from being invoked twice.
    if (isBusy || isHiding) return false;
    SetTriggerEnabled(false);
    HideWSRVPanel(true);
    ForgetPlayer();
    PlayHide();
    InvokeOnHidden();
    return true;
}

void HoverboardRVBehavior::OnHoverHidden() {
    isHiding = false;
    GetGameObject()->SetActive(false);
}

void HoverboardRVBehavior::OnSomeOtherRVOpened() {
    HideWSRVPanel(false);
    StopStandingStill();
}

}  // namespace Brightwell::HarborFalcon
