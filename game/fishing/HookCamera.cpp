/*
 * Turns the camera towards its target in the late update until the hook's "OnHooked" message,
 * registered in Awake, clears the follow flag; a missing target leaves the rotation as it was.
 */
#include "game/fishing/HookCamera.h"

#include <string>

namespace Brightwell::HarborFalcon::Fishing {

void HookCamera::LateUpdate() {
    if (!isFollowing) return;
    if (engine::Transform* t = target.Get()) GetTransform()->LookAt(t->Position());
}

void HookAnimHandler::Awake() {
    engine::Ref<HookAnimHandler> self(this);
    RegisterMessageHandler("OnHooked", [self](const std::string&) {
        if (HookAnimHandler* h = self.Get()) h->OnHooked();
    });
}

void HookAnimHandler::OnHooked() {
    if (HookCamera* c = camera.Get()) c->StopFollowing();
}

}  // namespace Brightwell::HarborFalcon::Fishing
