#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Brightwell {

// A touch-driven stick on a touch area (an interface element that takes pointer events):
// the offset of the finger from the ring's centre, in ring radii, clamped to the unit circle,
// with a dead zone and optional snapping of each axis to -1, 0 or 1.
class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    enum class AxisOptions { Horizontal, Vertical };

    // Lifecycle and pointer events, overridable in this order.
    void OnDrag(engine::PointerEventData& eventData) override;
    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    virtual void HandleInput(float magnitude, engine::Vector2 normalised);
    void OnPointerUp(engine::PointerEventData& eventData) override;
    virtual void ResetInput();

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value) { handleRange = value < 0 ? -value : value; }
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value) { deadZone = value < 0 ? -value : value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool on) { snapX = on; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool on) { snapY = on; }
    bool IsJoysticActive() const { return isJoysticActive; }
    bool CanDrag() const { return canDrag; }

    // The axes as the game reads them, snapped where asked.
    float Horizontal() const;
    float Vertical() const;
    engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    engine::Vector2 Input() const { return input; }
    // The stick on the ground plane: (x, 0, y).
    engine::Vector3 FormatInput() const { return {input.x, 0.0f, input.y}; }

    // The anchored position inside the touch area that puts the ring's centre under the screen
    // point; (0, 0) when the point does not map onto the touch area.
    engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const;

    engine::RectTransform* Background() const { return background.Get(); }
    engine::RectTransform* Handle() const { return handle.Get(); }
    engine::Canvas* GetCanvas() const { return canvas.Get(); }

    template <class V>
    void Fields(V& v) {
        v("handleRange", handleRange);
        v("deadZone", deadZone);
        v("snapX", snapX);
        v("snapY", snapY);
        v("backgroundImage", backgroundImage);
        v("handleImage", handleImage);
    }

    // Authored.
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::Image> backgroundImage;  // the ring
    engine::Ref<engine::Image> handleImage;      // the knob

protected:
    float SnapFloat(float value, AxisOptions snapAxis) const;

    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    // Kept for camera-space canvases; the rectangles' own canvas already maps the screen, so the
    // ring's centre is read from its rectangle either way.
    engine::Ref<engine::Camera> cam;
    engine::Vector2 input;
    bool isJoysticActive = false;
    bool canDrag = true;
};

}  // namespace Brightwell
