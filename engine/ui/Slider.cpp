/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Setters and
 * pointer input meet in SetValue(), which clamps, redraws and then notifies. Pointer input takes
 * the reverse path of drawing: a screen point becomes a fraction of an area, and the fraction
 * becomes a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The ends may be given in either order, so they are sorted before clamping.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN and both infinities become the lower end here; a NaN would otherwise pass through
    // comparisons unpredictably.
    if (!std::isfinite(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    // An empty range has no meaningful fraction, so it is shown as 0 instead of dividing by its
    // width.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compares stored values, so a request that clamps or rounds to the present value stays
    // silent. Listeners run after the anchors are updated.
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    // Fits the old value to the new range, raising the event if it moves: 5 in a new range of 0 to
    // 1 becomes 1. The anchors are refreshed either way.
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Horizontal() ? 0 : 1;
    auto along = [&](Vector2 v, float value) {
        if (axis == 0) v.x = value;
        else v.y = value;
        return v;
    };
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        // Only the anchors along the slider's axis change. At n = 0.25 the fill spans 0 to 0.25
        // with the handle at 0.25; reversed, it spans 0.75 to 1 with the handle at 0.75.
        if (Reversed()) {
            lo = along(lo, 1 - n);
            hi = along(hi, 1);
        } else {
            lo = along(lo, 0);
            hi = along(hi, n);
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        float at = Reversed() ? 1 - n : n;
        handle->SetAnchors(along(handle->AnchorMin(), at), along(handle->AnchorMax(), at));
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The area the value spans: the handle's or the fill's parent, else the slider itself.
    const RectTransform* area = nullptr;
    for (RectTransform* r : {handleRect_.Get(), fillRect_.Get()}) {
        if (!r || !r->GetTransform()->Parent()) continue;
        area = r->GetTransform()->Parent()->GetGameObject()->GetComponent<RectTransform>();
        if (area) break;
    }
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, local)) return;
    Rect r = area->GetRect();
    // With a left edge of -100 and a width of 200, a local x of -50 gives 0.25, or 0.75 once
    // reversed. An area without extent gives 0.
    float n =
        Horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    n = Mathf::Clamp01(n);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // value_ may have been filled in through Fields(), which does not clamp; this corrects it
    // without raising the event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

}  // namespace engine
