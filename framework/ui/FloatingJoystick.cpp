/*
 * Adds a moving ring, tints, a tutorial hand and static access to the base joystick. A touch is
 * first offered to the world handler; if it is refused, the ring jumps under the finger and the
 * base drag code turns finger movement into input. Release or a forced reset zeroes the input and
 * sends the ring back to the position recorded in Start.
 */
#include "framework/ui/FloatingJoystick.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/Collaborator.h"
#include "framework/ui/IWorldPointerHandler.h"

namespace Brightwell {

engine::Ref<FloatingJoystick> FloatingJoystick::instance;

void FloatingJoystick::Awake() { instance = this; }

void FloatingJoystick::OnDestroy() {
    // A later joystick may have taken over the reference in its Awake, and then it must stay.
    if (instance.Get() == this) instance = nullptr;
}

void FloatingJoystick::Start() {
    // The base resolves the ring from its image, so it has to run before the resting position is
    // read below.
    Joystick::Start();
    isJoysticActive = false;
    isTutorialDisplayed = false;
    tutorialAnimator = GetComponent<engine::Animator>();
    Tint(backgroundDisableColor, handleDisableColor);
    if (engine::RectTransform* ring = background.Get()) defaultAnchoredPosition = ring->AnchoredPosition();
}

void FloatingJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    // A world button under the finger takes the whole touch: no steering until the next one.
    IWorldPointerHandler* world = Collaborator<IWorldPointerHandler>::Get();
    const bool hitWorldButton = world && world->TakePointerDown(eventData);
    // OnDrag checks this flag, so a touch taken by the world moves nothing even as the finger
    // slides.
    canDrag = !hitWorldButton;
    if (hitWorldButton) return;

    if (!isTutorialDisplayed) {
        isTutorialDisplayed = true;
        if (engine::Animator* animator = tutorialAnimator.Get()) animator->SetEnabled(false);
        if (engine::GameObject* hand = tutorialPointerObject.Get()) hand->SetActive(false);
    }

    // The ring moves before OnDrag measures from its centre, so a new touch starts close to zero
    // deflection.
    if (engine::RectTransform* ring = background.Get())
        ring->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
    Tint(backgroundActiveColor, handleActiveColor);
    isJoysticActive = true;
    OnJoystickTouched.Invoke();

    OnDrag(eventData);
}

void FloatingJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    // The release is passed on even when the stick was not steering, because the world may be
    // holding this touch.
    if (IWorldPointerHandler* world = Collaborator<IWorldPointerHandler>::Get()) world->PointerUp(eventData);
    if (!isJoysticActive) return;
    isJoysticActive = false;
    ResetInput();
}

void FloatingJoystick::ResetInput() {
    Joystick::ResetInput();
    Tint(backgroundDisableColor, handleDisableColor);
    if (engine::RectTransform* ring = background.Get()) ring->SetAnchoredPosition(defaultAnchoredPosition);
}

// Clearing the flag first makes further drags of a finger still down count for nothing until the
// next press.
void FloatingJoystick::HideAndResetInput() {
    isJoysticActive = false;
    ResetInput();
}

// Lasts until the next tint, which a steering touch or a reset brings.
void FloatingJoystick::MakeTransparent() { Tint(engine::Color::Clear(), engine::Color::Clear()); }

void FloatingJoystick::ActivateTutor() {
    isTutorialDisplayed = false;
    if (engine::Animator* animator = tutorialAnimator.Get()) animator->SetEnabled(true);
    if (engine::GameObject* hand = tutorialPointerObject.Get()) hand->SetActive(true);
}

void FloatingJoystick::Tint(engine::Color ring, engine::Color knob) {
    if (engine::Image* image = backgroundImage.Get()) image->SetColor(ring);
    if (engine::Image* image = handleImage.Get()) image->SetColor(knob);
}

void FloatingJoystick::HideAndReset() {
    if (FloatingJoystick* joystick = Instance()) joystick->HideAndResetInput();
}

void FloatingJoystick::DisableJoystick() {
    FloatingJoystick* joystick = Instance();
    if (!joystick) return;
    if (engine::GameObject* g = joystick->GetGameObject()) g->SetActive(false);
    joystick->HideAndResetInput();
}

void FloatingJoystick::EnableJoystick() {
    if (FloatingJoystick* joystick = Instance())
        if (engine::GameObject* g = joystick->GetGameObject()) g->SetActive(true);
}

// Skips the dead zone, the length limit and the knob, and drops z. The value stands until a drag
// or a reset overwrites it.
void FloatingJoystick::SetCustomInput(engine::Vector3 customInput) {
    if (FloatingJoystick* joystick = Instance()) joystick->input = {customInput.x, customInput.y};
}

}  // namespace Brightwell

namespace Brightwell {

void RegisterJoystickComponents() {
    engine::ComponentRegistry::Register<Joystick>("Joystick");
    engine::ComponentRegistry::Register<FloatingJoystick>("FloatingJoystick");
}

}  // namespace Brightwell
