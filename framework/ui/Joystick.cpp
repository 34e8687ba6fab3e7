/*
 * Turns a finger's distance from the ring's centre into an input vector of length 0 to 1 and moves
 * the knob to match. Start must run first, since it resolves the rectangles and canvas that the
 * drag code measures with. Press, drag and release share the input and two flags that gate
 * dragging; readers take the axes through Horizontal and Vertical, which can snap them to whole
 * steps.
 */
#include "framework/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIController.h"

namespace Brightwell {

namespace {

engine::RectTransform* RectOf(const engine::Image* image) {
    return image ? image->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void Joystick::Start() {
    handleRange = std::fabs(handleRange);
    deadZone = std::fabs(deadZone);
    baseRect = GetComponent<engine::RectTransform>();

    engine::Canvas* found = UIController::MainCanvas();
    // Scenes built without the page controller still work from the canvas the stick sits in.
    if (!found && GetGameObject()) found = GetGameObject()->GetComponentInParent<engine::Canvas>();
    if (!found) engine::Log::Error("The Joystick is not placed inside a canvas");
    canvas = found;

    background = RectOf(backgroundImage.Get());
    handle = RectOf(handleImage.Get());
    cam = nullptr;
    if (found && found->GetRenderMode() == engine::Canvas::RenderMode::ScreenSpaceCamera) cam = found->WorldCamera();

    // OnDrag takes the ring's screen position as its centre, which needs a central pivot.
    if (engine::RectTransform* ring = background.Get()) ring->SetPivot({0.5f, 0.5f});
    if (engine::RectTransform* knob = handle.Get()) {
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knob->SetPivot({0.5f, 0.5f});
        knob->SetAnchoredPosition({0, 0});
    }
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    canDrag = true;
    isJoysticActive = true;
    OnDrag(eventData);
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    if (!isJoysticActive || !canDrag) return;
    engine::RectTransform* ring = background.Get();
    if (!ring) return;

    const engine::Vector2 centre = ring->ScreenPosition();
    const engine::Vector2 size = ring->Size();
    const engine::Vector2 radius = size * 0.5f;
    const engine::Canvas* c = canvas.Get();
    const float scale = c ? c->ScaleFactor() : 1.0f;
    // A ring of no size cannot measure a deflection; that axis stays at rest.
    const float rx = radius.x * scale, ry = radius.y * scale;
    // Size is in canvas units and the finger in pixels, hence the scale. For a ring 200 wide at
    // scale 2, rx is 200, so a finger 100 pixels to the right gives 0.5.
    input = {rx > 0 ? (eventData.position.x - centre.x) / rx : 0.0f,
             ry > 0 ? (eventData.position.y - centre.y) / ry : 0.0f};
    HandleInput(input.Magnitude(), input.Normalized());

    // Placed after HandleInput has limited the input, so the knob stops at the ring's radius times
    // handleRange however far the finger goes.
    if (engine::RectTransform* knob = handle.Get())
        knob->SetAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
}

// A magnitude equal to the dead zone still counts as rest. Beyond 1 only the direction is kept:
// (0.9, 1.2) has length 1.5 and becomes (0.6, 0.8). Values between pass unchanged.
void Joystick::HandleInput(float magnitude, engine::Vector2 normalised) {
    if (magnitude <= deadZone) input = {0, 0};
    else if (magnitude > 1.0f) input = normalised;
}

void Joystick::OnPointerUp(engine::PointerEventData&) {
    isJoysticActive = false;
    ResetInput();
}

void Joystick::ResetInput() {
    input = {0, 0};
    if (engine::RectTransform* knob = handle.Get()) knob->SetAnchoredPosition({0, 0});
}

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }

float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f) return value;
    const float angle = engine::Vector3::Angle({input.x, input.y, 0.0f}, engine::Vector3::Up());
    const float sign = value > 0 ? 1.0f : -1.0f;
    if (snapAxis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

engine::Vector2 Joystick::ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const {
    const engine::RectTransform* area = baseRect.Get();
    const engine::RectTransform* ring = background.Get();
    if (!area || !ring) return {0, 0};
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPosition, local)) return {0, 0};
    const engine::Vector2 size = area->Size();
    const engine::Vector2 pivot = area->Pivot();
    const engine::Vector2 anchor = ring->AnchorMax();
    // Moves the origin from the area's pivot to the ring's anchor. With a width of 1000, pivot 0.5
    // and anchor 0, a local x of -200 becomes 300.
    return {local.x - anchor.x * size.x + pivot.x * size.x, local.y - anchor.y * size.y + pivot.y * size.y};
}

}  // namespace Brightwell
