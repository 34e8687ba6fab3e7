/*
 * Finds which world-space button a touch hits and sends the press and the release to that same
 * button. Buttons add and remove themselves as they are enabled and disabled. A pointer-down
 * arrives through WorldButtonsFirst, and Raycast returns true when a button took it; the
 * pointer-up then goes to the remembered button, wherever the pointer is by then. The list and the
 * single pressed button are shared by the whole process until ResetState clears them.
 */
#include "game/hud/WorldSpaceRaycaster.h"

#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "framework/ui/IWorldPointerHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "game/hud/WorldSpaceButton.h"
#include "game/port/DistanceToggle.h"

namespace Brightwell::HarborFalcon {

namespace {

struct State {
    std::vector<engine::Ref<WorldSpaceButton>> buttons;
    engine::Ref<WorldSpaceButton> pressedButton;
};

// Built on first use, so it does not depend on the order in which static objects are initialized.
State& S() {
    static State s;
    return s;
}

// Destroyed buttons read as null; they leave the list here rather than in every caller.
void DropDead() {
    auto& b = S().buttons;
    b.erase(std::remove_if(b.begin(), b.end(), [](const auto& r) { return r.Get() == nullptr; }), b.end());
}

}  // namespace

void WorldSpaceRaycaster::AddWorldSpaceButton(WorldSpaceButton* button) {
    if (!button) return;
    DropDead();
    auto& b = S().buttons;
    // A button added twice is kept once, so it is tested once per touch.
    if (std::find_if(b.begin(), b.end(), [&](const auto& r) { return r.Get() == button; }) != b.end()) return;
    b.emplace_back(button);
}

// pressedButton is left alone: a button disabled between down and up still gets its release.
void WorldSpaceRaycaster::RemoveWorldSpaceButton(WorldSpaceButton* button) {
    auto& b = S().buttons;
    b.erase(std::remove_if(b.begin(), b.end(), [&](const auto& r) { return r.Get() == button || !r.Get(); }), b.end());
}

bool WorldSpaceRaycaster::Raycast(const engine::PointerEventData& eventData) {
    DropDead();
    State& s = S();
    if (s.buttons.empty()) return false;
    // The game always has a main camera; without one nothing in the world can be touched.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !camera->GetTransform()) return false;

    const engine::Ray ray = camera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
    const engine::Vector3 cameraPosition = camera->GetTransform()->Position();
    // Forgotten before the test, so a ray that hits nothing leaves no earlier press for the next
    // pointer-up.
    s.pressedButton = nullptr;
    WorldSpaceButton* nearest = nullptr;
    float nearestDistance = 0;
    // A copy: a pressed button's handler may disable buttons.
    const auto buttons = s.buttons;
    for (const auto& ref : buttons) {
        WorldSpaceButton* button = ref.Get();
        if (!button || !button->Raycast(ray)) continue;
        // Measured from the camera to the button's own position, not to where the ray enters its
        // box. Of two hits at 8 and 12 units the one at 8 wins; on a tie the one listed first
        // stays.
        const float d = engine::Vector3::Distance(button->GetTransform()->Position(), cameraPosition);
        if (!nearest || d < nearestDistance) {
            nearest = button;
            nearestDistance = d;
        }
    }
    if (!nearest) return false;
    // Set before Press, so a handler that asks for PressedButton already gets this one.
    s.pressedButton = nearest;
    nearest->Press(eventData);
    return true;
}

void WorldSpaceRaycaster::OnPointerUp(const engine::PointerEventData& eventData) {
    State& s = S();
    WorldSpaceButton* pressed = s.pressedButton.Get();
    // Cleared before Release, whose click action may run code that comes back here; the same press
    // is then not released twice.
    s.pressedButton = nullptr;
    if (pressed) pressed->Release(eventData);
}

// Returns the live list, which changes as buttons come and go, so copy it before running code that
// may enable or disable one.
const std::vector<engine::Ref<WorldSpaceButton>>& WorldSpaceRaycaster::Buttons() {
    DropDead();
    return S().buttons;
}

WorldSpaceButton* WorldSpaceRaycaster::PressedButton() { return S().pressedButton.Get(); }

// Buttons still enabled are dropped too and are listed again only when they next add themselves.
void WorldSpaceRaycaster::ResetState() {
    S().buttons.clear();
    S().pressedButton = nullptr;
}

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
const bool kStateRegistered = engine::ProcessState::Register("WorldSpaceRaycaster", &WorldSpaceRaycaster::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

namespace {

class WorldButtonsFirst final : public IWorldPointerHandler {
public:
    bool TakePointerDown(engine::PointerEventData& eventData) override {
        return WorldSpaceRaycaster::Raycast(eventData);
    }
    void PointerUp(engine::PointerEventData& eventData) override { WorldSpaceRaycaster::OnPointerUp(eventData); }
};

}  // namespace

// The handler is static because the registered pointer must outlive this call; calling again
// registers the same object.
void WorldSpaceRaycaster::InstallBeforeJoystick() {
    static WorldButtonsFirst handler;
    Collaborator<IWorldPointerHandler>::Register(&handler);
}

void RegisterWorldSpaceComponents() {
    engine::ComponentRegistry::Register<WorldSpaceButton>("WorldSpaceButton");
    DistanceToggle::InstallRegistration();
}

}  // namespace Brightwell::HarborFalcon
