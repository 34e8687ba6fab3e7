/*
 * Binds interface components to the tween system. Small stateless accessors say how one property
 * is read and written, and the macro lines pair each accessor with a component type and a value
 * type to name a case. Two motions that need more than a read and a write are declared as full
 * classes below, with their bodies in the source file. A new simple property therefore needs only
 * an accessor and one macro line.
 */
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/SlicedFilledImage.h"
#include "engine/ui/Text.h"
#include "framework/tween/cases/TweenCaseFunction.h"

// Cases of interface elements: rectangles, layout sizes, images, texts and canvas groups.
namespace Brightwell {

namespace tween_access {

// The accessors share one shape: a static Get taking a const component and a static Set taking a
// mutable one, both using the same value type. That type must match the one given in the macro
// line.
struct AnchoredPosition {
    static engine::Vector2 Get(const engine::RectTransform& r) { return r.AnchoredPosition(); }
    static void Set(engine::RectTransform& r, engine::Vector2 v) { r.SetAnchoredPosition(v); }
};
// Same rectangle as above, but with the z coordinate included in the animated value.
struct AnchoredPosition3D {
    static engine::Vector3 Get(const engine::RectTransform& r) { return r.AnchoredPosition3D(); }
    static void Set(engine::RectTransform& r, engine::Vector3 v) { r.SetAnchoredPosition3D(v); }
};
struct SizeDelta {
    static engine::Vector2 Get(const engine::RectTransform& r) { return r.SizeDelta(); }
    static void Set(engine::RectTransform& r, engine::Vector2 v) { r.SetSizeDelta(v); }
};
struct PreferredHeight {
    static float Get(const engine::LayoutElement& e) { return e.PreferredHeight(); }
    static void Set(engine::LayoutElement& e, float v) { e.SetPreferredHeight(v); }
};
// Overloads let one accessor serve both image types; the component type in the macro line selects
// the pair.
struct FillAmount {
    static float Get(const engine::Image& i) { return i.FillAmount(); }
    static void Set(engine::Image& i, float v) { i.SetFillAmount(v); }
    static float Get(const engine::SlicedFilledImage& i) { return i.FillAmount(); }
    static void Set(engine::SlicedFilledImage& i, float v) { i.SetFillAmount(v); }
};
using TextFontSize = FontSizeOf<engine::Text, int>;
using RichTextFontSize = FontSizeOf<engine::RichTextLabel, float>;
// Works on the group's single alpha value, so no colour has to be read and written back.
struct CanvasGroupAlpha {
    static float Get(const engine::CanvasGroup& g) { return g.Alpha(); }
    static void Set(engine::CanvasGroup& g, float v) { g.SetAlpha(v); }
};

}  // namespace tween_access

// Arguments are the case name, component, value type and accessor. TweenCaseRectTransformSizeScale
// animates the size delta, not the transform's scale. Text sizes are int while rich text sizes are
// float, so only the latter can take fractional steps.
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseRectTransformAnchoredPosition, engine::RectTransform, engine::Vector2,
                               tween_access::AnchoredPosition)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseRectTransformAnchoredPosition3D, engine::RectTransform, engine::Vector3,
                               tween_access::AnchoredPosition3D)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseRectTransformSizeScale, engine::RectTransform, engine::Vector2,
                               tween_access::SizeDelta)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseLayoutElementPrefferedHeight, engine::LayoutElement, float,
                               tween_access::PreferredHeight)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseImageColor, engine::Image, engine::Color, tween_access::ColorOf<engine::Image>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseImageFade, engine::Image, float, tween_access::AlphaOf<engine::Image>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseImageFill, engine::Image, float, tween_access::FillAmount)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseSlicedFill, engine::SlicedFilledImage, float, tween_access::FillAmount)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTextColor, engine::Text, engine::Color, tween_access::ColorOf<engine::Text>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTextFade, engine::Text, float, tween_access::AlphaOf<engine::Text>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTextFontSize, engine::Text, int, tween_access::TextFontSize)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseRichTextColor, engine::RichTextLabel, engine::Color,
                               tween_access::ColorOf<engine::RichTextLabel>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseRichTextFade, engine::RichTextLabel, float,
                               tween_access::AlphaOf<engine::RichTextLabel>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseRichTextFontSize, engine::RichTextLabel, float, tween_access::RichTextFontSize)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseCanvasGroupFade, engine::CanvasGroup, float, tween_access::CanvasGroupAlpha)

// Trembles the anchored position inside a circle; the size follows the easing.
class TweenCaseRectTransformShake final : public TweenCase {
public:
    // A null tweenObject is accepted; parentObject and startPosition are then not filled in.
    TweenCaseRectTransformShake(engine::RectTransform* tweenObject, float magnitude);

    engine::Ref<engine::RectTransform> tweenObject;
    // Centre of the tremble, sampled at construction and restored on completion. Moving the
    // rectangle by other means during the shake is overwritten.
    engine::Vector2 startPosition;
    // Largest offset, in anchored-position units, when the eased progress is 1.
    float magnitude;

    // Needs both the owning object and the rectangle, so losing either one makes the case invalid.
    bool Validate() override { return ParentObjectExists() && tweenObject; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Moves the anchored position with the height shaped by a curve over the raw progress: the
// curve scales the result's y, so a curve above 1 mid-way makes a hop.
class TweenCaseRectTransformAnchoredPositionWithVerticalOffset final
    : public TweenCaseFunction<engine::RectTransform, engine::Vector2> {
public:
    // The curve is taken by value and moved into the case, so later edits to the caller's curve
    // variable don't reach it through this parameter.
    TweenCaseRectTransformAnchoredPositionWithVerticalOffset(engine::RectTransform* tweenObject,
                                                             engine::Vector2 resultValue,
                                                             engine::AnimationCurve verticalOffset);

    // Sampled at progress 0..1. A value of 1 leaves the height on the plain path, and completion
    // ignores the curve altogether.
    engine::AnimationCurve verticalOffset;

    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace Brightwell
