/*
 * Drives two anchored-position motions that a plain property case can't express: a random tremble
 * and a move with a curve-shaped height. Both sample the starting position on construction and end
 * on an exact position, whatever the last frame produced.
 */
#include "framework/tween/cases/TweenCasesUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Brightwell {

TweenCaseRectTransformShake::TweenCaseRectTransformShake(engine::RectTransform* tweenObject, float magnitude)
    : tweenObject(tweenObject), magnitude(magnitude) {
    if (!tweenObject) return;
    parentObject = tweenObject->GetGameObject();
    startPosition = tweenObject->AnchoredPosition();
}

// The offset can have any length up to magnitude times the eased progress, and starts from
// startPosition so it doesn't accumulate.
void TweenCaseRectTransformShake::Invoke(float) {
    if (engine::RectTransform* r = tweenObject.Get())
        r->SetAnchoredPosition(startPosition + engine::Random::InsideUnitCircle() * magnitude * Interpolate(state));
}

void TweenCaseRectTransformShake::DefaultComplete() {
    if (engine::RectTransform* r = tweenObject.Get()) r->SetAnchoredPosition(startPosition);
}

TweenCaseRectTransformAnchoredPositionWithVerticalOffset::TweenCaseRectTransformAnchoredPositionWithVerticalOffset(
    engine::RectTransform* tweenObject, engine::Vector2 resultValue, engine::AnimationCurve verticalOffset)
    : TweenCaseFunction(tweenObject, resultValue), verticalOffset(std::move(verticalOffset)) {
    if (tweenObject) startValue = tweenObject->AnchoredPosition();
}

// From y 100 to y 100 with a curve value of 1.5 and eased progress 0.5, y is 100 + (150 - 100) *
// 0.5 = 125. A result y of 0 leaves the curve without effect.
void TweenCaseRectTransformAnchoredPositionWithVerticalOffset::Invoke(float) {
    engine::RectTransform* r = Target();
    if (!r) return;
    const float c = verticalOffset.Evaluate(state);  // the raw progress, not the eased one
    const float e = Interpolate(state);
    r->SetAnchoredPosition({startValue.x + (resultValue.x - startValue.x) * e,
                            startValue.y + (resultValue.y * c - startValue.y) * e});
}

void TweenCaseRectTransformAnchoredPositionWithVerticalOffset::DefaultComplete() {
    if (engine::RectTransform* r = Target()) r->SetAnchoredPosition(resultValue);
}

}  // namespace Brightwell
