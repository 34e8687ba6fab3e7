/*
 * Animates shader values by two routes: directly in a shared material, or as an override in one
 * renderer's property block. Both capture the start value in the constructor, write an eased value
 * on each Invoke and write the exact result in DefaultComplete. The block cases put both writes
 * through Apply, which merges the value into the block the renderer has at that moment.
 */
#include "framework/tween/cases/TweenCasesRender.h"

#include <utility>

namespace Brightwell {

using tween_detail::LerpUnclamped;

TweenCaseMaterialColor::TweenCaseMaterialColor(std::shared_ptr<engine::Material> tweenObject, int colorID,
                                               engine::Color resultValue)
    : TweenCaseFunction(std::move(tweenObject), resultValue), colorID(colorID) {
    // The start is read here and not when the case starts, so later changes to this colour do not
    // move it. With no material it stays value-initialised.
    if (engine::Material* m = Target()) startValue = m->GetColor(colorID);
}

void TweenCaseMaterialColor::Invoke(float) {
    // Validate is true even for a null material, so this check is what lets such a case run to its
    // end and still complete, with no effect.
    if (engine::Material* m = Target())
        m->SetColor(colorID, LerpUnclamped(startValue, resultValue, Interpolate(state)));
}

void TweenCaseMaterialColor::DefaultComplete() {
    if (engine::Material* m = Target()) m->SetColor(colorID, resultValue);
}

TweenCaseMaterialFloat::TweenCaseMaterialFloat(std::shared_ptr<engine::Material> tweenObject, int floatID,
                                               float resultValue)
    : TweenCaseFunction(std::move(tweenObject), resultValue), floatID(floatID) {
    // Read under the same key that Invoke writes; a different key would start the animation from
    // an unrelated value.
    if (engine::Material* m = Target()) startValue = m->GetFloat(floatID);
}

void TweenCaseMaterialFloat::Invoke(float) {
    // Easing may leave 0..1 and the value follows it: from 0.2 to 1, eased progress 0.5 gives 0.6
    // and 1.1 gives 1.08.
    if (engine::Material* m = Target())
        m->SetFloat(floatID, LerpUnclamped(startValue, resultValue, Interpolate(state)));
}

void TweenCaseMaterialFloat::DefaultComplete() {
    if (engine::Material* m = Target()) m->SetFloat(floatID, resultValue);
}

TweenCasePropertyBlockColor::TweenCasePropertyBlockColor(engine::Renderer* tweenObject,
                                                         const engine::MaterialPropertyBlock& materialPropertyBlock,
                                                         int colorID, engine::Color resultValue)
    : TweenCaseFunction(tweenObject, resultValue), materialPropertyBlock(materialPropertyBlock), colorID(colorID) {
    // The start comes from the renderer and not from the block passed in, which is merely copied
    // into the member that Apply refills.
    engine::Renderer* r = Target();
    if (!r) return;
    engine::MaterialPropertyBlock current;
    r->GetPropertyBlock(current);
    // The override goes first because it hides the material's value. With neither an override nor
    // a material, the start stays value-initialised.
    if (current.HasColor(colorID)) startValue = current.GetColor(colorID);
    else if (const engine::Material* m = r->SharedMaterial()) startValue = m->GetColor(colorID);
}

void TweenCasePropertyBlockColor::Apply(engine::Color value) {
    engine::Renderer* r = Target();
    if (!r) return;
    // Read again on each call: writing back the copy from the previous pass would undo overrides
    // that other code, or a case with another key, has set since then.
    r->GetPropertyBlock(materialPropertyBlock);
    materialPropertyBlock.SetColor(colorID, value);
    r->SetPropertyBlock(materialPropertyBlock);
}

void TweenCasePropertyBlockColor::Invoke(float) { Apply(LerpUnclamped(startValue, resultValue, Interpolate(state))); }
void TweenCasePropertyBlockColor::DefaultComplete() { Apply(resultValue); }

TweenCasePropertyBlockFloat::TweenCasePropertyBlockFloat(engine::Renderer* tweenObject,
                                                         const engine::MaterialPropertyBlock& materialPropertyBlock,
                                                         int floatID, float resultValue)
    : TweenCaseFunction(tweenObject, resultValue), materialPropertyBlock(materialPropertyBlock), floatID(floatID) {
    engine::Renderer* r = Target();
    if (!r) return;
    engine::MaterialPropertyBlock current;
    r->GetPropertyBlock(current);
    // An override of 0.25 over a material value of 1 starts the animation at 0.25, so the first
    // pass does not jump.
    if (current.HasFloat(floatID)) startValue = current.GetFloat(floatID);
    else if (const engine::Material* m = r->SharedMaterial()) startValue = m->GetFloat(floatID);
}

void TweenCasePropertyBlockFloat::Apply(float value) {
    engine::Renderer* r = Target();
    if (!r) return;
    // The same read, change and write order as in the colour case; two cases with different keys
    // can therefore share one renderer.
    r->GetPropertyBlock(materialPropertyBlock);
    materialPropertyBlock.SetFloat(floatID, value);
    r->SetPropertyBlock(materialPropertyBlock);
}

void TweenCasePropertyBlockFloat::Invoke(float) { Apply(LerpUnclamped(startValue, resultValue, Interpolate(state))); }
// Passes the result itself, so the final value carries no rounding from the interpolation or
// offset from the easing.
void TweenCasePropertyBlockFloat::DefaultComplete() { Apply(resultValue); }

}  // namespace Brightwell
