#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"
#include "framework/ui/Joystick.h"

namespace Brightwell {

// The game scene's one joystick: the ring appears under the finger wherever the touch area is
// touched, is tinted while held, lets world-space buttons take a touch first, and shows a
// tutorial hand until the first steering touch. Other systems read it through Instance().
class FloatingJoystick final : public Joystick {
public:
    using OnJoystickTouchedCallback = engine::UIEvent<>;
    // Raised when a touch starts steering.
    static inline OnJoystickTouchedCallback OnJoystickTouched;

    // The last joystick created (null once it is destroyed).
    static FloatingJoystick* Instance() { return instance.Get(); }

    // These act on Instance() and do nothing without one.
    static void HideAndReset();
    // Deactivates the joystick's object, then as HideAndReset: input is zero at once, also with
    // a finger still down.
    static void DisableJoystick();
    static void EnableJoystick();
    // Scripted movement: x and y become the input.
    static void SetCustomInput(engine::Vector3 customInput);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void ResetInput() override;

    void HideAndResetInput();
    void MakeTransparent();
    // Shows the tutorial hand again until the next steering touch.
    void ActivateTutor();

    bool IsTutorialDisplayed() const { return isTutorialDisplayed; }
    engine::Vector2 DefaultAnchoredPosition() const { return defaultAnchoredPosition; }

    template <class V>
    void Fields(V& v) {
        Joystick::Fields(v);
        v("backgroundActiveColor", backgroundActiveColor);
        v("backgroundDisableColor", backgroundDisableColor);
        v("handleActiveColor", handleActiveColor);
        v("handleDisableColor", handleDisableColor);
        v("tutorialPointerObject", tutorialPointerObject);
    }

    engine::Color backgroundActiveColor = engine::Color::White();
    engine::Color backgroundDisableColor = engine::Color::White();
    engine::Color handleActiveColor = engine::Color::White();
    engine::Color handleDisableColor = engine::Color::White();
    engine::Ref<engine::GameObject> tutorialPointerObject;  // the hand shown until the first touch

private:
    void Tint(engine::Color ring, engine::Color knob);

    engine::Ref<engine::Animator> tutorialAnimator;
    engine::Vector2 defaultAnchoredPosition;
    bool isTutorialDisplayed = false;  // true once the hand has been dismissed

    static engine::Ref<FloatingJoystick> instance;
};

}  // namespace Brightwell

namespace Brightwell {

// Registers Joystick and FloatingJoystick under their names for scene files.
void RegisterJoystickComponents();

}  // namespace Brightwell
