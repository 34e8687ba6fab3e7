/*
 * Switches the zone's object on and off, using an animator trigger when the change is gradual; a
 * gradual hide leaves the object active until the "OnHideAnimEnded" message arrives.
 */
#include "game/port/NextLevelZone.h"

#include "engine/core/GameObject.h"

namespace Brightwell::HarborFalcon {

void NextLevelZone::Awake() {
    RegisterMessageHandler("OnHideAnimEnded", [this](const std::string&) { OnHideAnimEnded(); });
}

void NextLevelZone::Show(bool immediately) {
    GetGameObject()->SetActive(true);
    if (immediately) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(SPAWN_TRIGGER);
}

void NextLevelZone::Hide(bool immediately) {
    if (immediately) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger(HIDE_TRIGGER);
}

void NextLevelZone::OnHideAnimEnded() { GetGameObject()->SetActive(false); }

}  // namespace Brightwell::HarborFalcon
