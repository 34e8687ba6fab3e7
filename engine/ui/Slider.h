/*
 * Declares a control that adds a ranged value to the press, hover and tint handling of its base.
 * The value is stored in its own units, and the 0 to 1 fraction is computed from it when needed
 * for drawing. Direction is split into an axis and a sense by two private helpers, which both the
 * drawing and the pointer code rely on.
 */
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between a minimum and a maximum, shown by a fill rectangle (its anchors span the
// filled part) and a handle (anchored at the value), set by pressing or dragging along it.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // The first side named is where minValue_ sits; the reversed directions place it at anchor 1
    // of their axis.
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    // Raised from SetValue() alone, which SetRange(), SetWholeNumbers() and pointer input also go
    // through, so those can raise it too.
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float v);
    // Clamps and redraws like SetValue() but stays silent, which lets a listener write a value
    // back without triggering itself.
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    // The fraction is clamped first, so the unclamped interpolation cannot leave the range. For 10
    // to 20, 0.25 gives 12.5, stored as 13 with whole numbers.
    void SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(n))); }
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // min may exceed max: the order is kept, so with a range of 10 to 0 the value 10 sits at
    // fraction 0.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;

    template <class V>
    void Fields(V& v) {
        // The base fields are visited first. Members are handed over directly, bypassing the
        // setters, so no clamping, redraw or event happens until OnEnable().
        Selectable::Fields(v);
        v("fillRect", fillRect_);
        v("handleRect", handleRect_);
        v("direction", direction_);
        v("minValue", minValue_);
        v("maxValue", maxValue_);
        v("wholeNumbers", wholeNumbers_);
        v("value", value_);
    }

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    // Measures against the parent of the handle, or else of the fill, and leaves the value alone
    // if the point cannot be converted.
    void SetFromPointer(Vector2 screenPoint);
    bool Horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Slider::Direction, {engine::Slider::Direction::LeftToRight, "LeftToRight"},
                  {engine::Slider::Direction::RightToLeft, "RightToLeft"},
                  {engine::Slider::Direction::BottomToTop, "BottomToTop"},
                  {engine::Slider::Direction::TopToBottom, "TopToBottom"})
