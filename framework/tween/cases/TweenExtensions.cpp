/*
 * Turns a DO or wait call into a running tween: the function builds the case for its target and
 * goal with std::make_shared, and Run gives it the time, the unscaled flag and the loop before
 * starting it and handing it back. No state is kept here, so what a tween needs travels through
 * its constructor or its setters. A delay taken as an argument is set before Run, because Run
 * starts the case. Tweens that do not end by the clock pass TweenCase::kEndless as their time. The
 * overloads of DOScale and DOPushScale that take plain numbers widen them to vectors and call the
 * Vector3 versions.
 */
#include "framework/tween/cases/TweenExtensions.h"

#include <utility>

namespace Brightwell {

namespace {

// The common last step of the calls below. C is deduced from the argument, so the caller gets back
// the concrete case type and not just a TweenCase, and can still reach members that only that type
// has.
template <class C>
std::shared_ptr<C> Run(std::shared_ptr<C> c, float time, bool unscaledTime, TweenType tweenType) {
    // The time is either a length in seconds or TweenCase::kEndless, for cases whose end is
    // decided by something other than elapsed time.
    c->SetTime(time);
    c->SetUnscaledMode(unscaledTime);
    c->SetType(tweenType);
    // Starting comes last, so that the time, the time base and the loop are already in place. A
    // setting that must also be there at the start, such as the delay in DOMoveDelay, has to be
    // made before Run is called.
    c->StartTween();
    // Returning a by-value parameter moves it, so ownership passes through to the caller without
    // an extra shared owner.
    return c;
}

}  // namespace

using Ext = TweenExtensions;
// The class has an alias of the same name, but a return type written before the Ext:: qualifier is
// looked up outside the class. The definitions below therefore need this one at namespace level.
// Parameter types come after the qualifier and do see the class's own aliases.
template <class T>
using Case = std::shared_ptr<T>;
using engine::Color;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// --- Transform ------------------------------------------------------------------------------

Case<TweenCaseTransfomRotateAngle> Ext::DORotate(Transform* t, Vector3 v, float time, bool unscaled, TweenType type) {
    // The angles are passed on as given, without being reduced to one turn. As each angle runs on
    // its own, going from 350 to 10 degrees turns back through 340 degrees, not forward through
    // 20.
    return Run(std::make_shared<TweenCaseTransfomRotateAngle>(t, v), time, unscaled, type);
}

// The type of the goal alone selects this overload. It uses a different case class from the Euler
// version, so a change to one kind of turn does not reach the other.
Case<TweenCaseTransfomRotateQuaternion> Ext::DORotate(Transform* t, Quaternion v, float time, bool unscaled,
                                                      TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomRotateQuaternion>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomLocalRotate> Ext::DOLocalRotate(Transform* t, Quaternion v, float time, bool unscaled,
                                                      TweenType type) {
    // The local counterpart of the quaternion DORotate, with a case class of its own.
    return Run(std::make_shared<TweenCaseTransfomLocalRotate>(t, v), time, unscaled, type);
}

// Shares its case class with DORotateConstant, so a change to TweenCaseTransfomLocalRotateAngle
// affects the callers of both.
Case<TweenCaseTransfomLocalRotateAngle> Ext::DOLocalRotate(Transform* t, Vector3 v, float time, bool unscaled,
                                                           TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomLocalRotateAngle>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomLocalRotateAngle> Ext::DORotateConstant(Transform* t, Vector3 v, float time, bool unscaled,
                                                              TweenType type) {
    // Nothing here asks for a steady speed: the arguments are handed over exactly as in the
    // Vector3 overload of DOLocalRotate.
    return Run(std::make_shared<TweenCaseTransfomLocalRotateAngle>(t, v), time, unscaled, type);
}

// DOMoveDelay makes the same case; the only difference is that no delay is set here.
Case<TweenCaseTransfomPosition> Ext::DOMove(Transform* t, Vector3 v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomPosition>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomPosition> Ext::DOMoveDelay(Transform* t, Vector3 v, float delay, float time, bool unscaled,
                                                 TweenType type) {
    // The case is held in a local first, because the delay has to be set between building and
    // starting it.
    auto c = std::make_shared<TweenCaseTransfomPosition>(t, v);
    c->SetDelay(delay);
    // The local is given up here, so c is empty after this line and must not be used again.
    return Run(std::move(c), time, unscaled, type);
}

// The two offsets go to the constructor because they shape the curve, while the time goes to Run.
// All three are neighbouring floats, so swapping them compiles without a warning from the type
// system.
Case<TweenCaseBezierTransfomPosition> Ext::DOBezierMove(Transform* t, Vector3 v, float upOffset, float rightOffset,
                                                        float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseBezierTransfomPosition>(t, v, upOffset, rightOffset), time, unscaled, type);
}

Case<TweenCaseTransfomDoPath> Ext::DoPath(Transform* t, std::vector<Vector3> path, float time, bool unscaled,
                                          TweenType type) {
    // The path arrives by value and is moved on, so the points are not copied a second time.
    // Changes the caller later makes to its own vector cannot reach the tween.
    return Run(std::make_shared<TweenCaseTransfomDoPath>(t, std::move(path)), time, unscaled, type);
}

Case<TweenCaseTransfomFollow> Ext::DoFollow(Transform* t, Transform* target, float speed, float minimumDistance,
                                            bool unscaled, TweenType type) {
    // The length of the chase depends on the distance and the speed, so no time can be given in
    // advance. The case gets kEndless and has to end itself once it is within minimumDistance.
    return Run(std::make_shared<TweenCaseTransfomFollow>(t, target, speed, minimumDistance), TweenCase::kEndless,
               unscaled, type);
}

Case<TweenCaseBezierTransfomFollow> Ext::DOBezierFollow(Transform* t, Transform* target, float upOffset,
                                                        float rightOffset, float time, bool unscaled, TweenType type) {
    // Unlike DoFollow, this one has a fixed time and passes it to Run, so it takes neither a speed
    // nor a minimum distance.
    return Run(std::make_shared<TweenCaseBezierTransfomFollow>(t, target, upOffset, rightOffset), time, unscaled, type);
}

// The single-axis moves each have their own case class. A change to how X is moved has to be
// repeated for Y and Z, and for the local versions further down.
Case<TweenCaseTransfomPositionX> Ext::DOMoveX(Transform* t, float v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomPositionX>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomPositionY> Ext::DOMoveY(Transform* t, float v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomPositionY>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomPositionZ> Ext::DOMoveZ(Transform* t, float v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomPositionZ>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomPositionXZ> Ext::DOMoveXZ(Transform* t, float x, float z, float time, bool unscaled,
                                                TweenType type) {
    // One case carries both coordinates, so they share one time, one easing and one completion.
    // Two separate calls for X and Z would give two cases to keep and to kill.
    return Run(std::make_shared<TweenCaseTransfomPositionXZ>(t, x, z), time, unscaled, type);
}

Case<TweenCaseTransfomScale> Ext::DOScale(Transform* t, Vector3 v, float time, float delay, bool unscaled,
                                          TweenType type) {
    auto c = std::make_shared<TweenCaseTransfomScale>(t, v);
    // The delay is set even when it is the default of 0, which keeps a single path for delayed and
    // immediate scaling.
    c->SetDelay(delay);
    return Run(std::move(c), time, unscaled, type);
}

Case<TweenCaseTransfomScale> Ext::DOScale(Transform* t, float v, float time, float delay, bool unscaled,
                                          TweenType type) {
    // A goal of 2 becomes {2, 2, 2}. The work is left to the Vector3 overload, so the delay is
    // handled in one place only.
    return DOScale(t, Vector3{v, v, v}, time, delay, unscaled, type);
}

Case<TweenCaseTransfomPushScale> Ext::DOPushScale(Transform* t, Vector3 firstScale, Vector3 secondScale,
                                                  float firstTime, float secondTime, Ease::Type firstScaleEasing,
                                                  Ease::Type secondScaleEasing, bool unscaled, TweenType type) {
    // The case gets both leg times, to know where to switch, and Run gets their sum as the whole
    // length. With 0.2 and 0.3 seconds the tween lasts 0.5 seconds and switches at 0.2. The sum
    // has to stay in step with the legs, or the second leg would be cut short or run over.
    return Run(std::make_shared<TweenCaseTransfomPushScale>(t, firstScale, secondScale, firstTime, secondTime,
                                                            firstScaleEasing, secondScaleEasing),
               firstTime + secondTime, unscaled, type);
}

Case<TweenCaseTransfomPushScale> Ext::DOPushScale(Transform* t, float firstScale, float secondScale, float firstTime,
                                                  float secondTime, Ease::Type firstScaleEasing,
                                                  Ease::Type secondScaleEasing, bool unscaled, TweenType type) {
    // Scales of 1.2 and 1 become {1.2, 1.2, 1.2} and {1, 1, 1}. Times and easings pass through
    // untouched, so the sum of the two legs is formed only in the Vector3 overload.
    return DOPushScale(t, Vector3{firstScale, firstScale, firstScale}, Vector3{secondScale, secondScale, secondScale},
                       firstTime, secondTime, firstScaleEasing, secondScaleEasing, unscaled, type);
}

// The single-axis scales take no delay argument, unlike DOScale; a delay has to be set on the
// returned case.
Case<TweenCaseTransfomScaleX> Ext::DOScaleX(Transform* t, float v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomScaleX>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomScaleY> Ext::DOScaleY(Transform* t, float v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomScaleY>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomScaleZ> Ext::DOScaleZ(Transform* t, float v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomScaleZ>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomPingPongScale> Ext::DOPingPongScale(Transform* t, float minValue, float maxValue, float time,
                                                          Ease::Type positiveScaleEasing,
                                                          Ease::Type negativeScaleEasing, bool unscaled) {
    // The given time goes to the constructor as the length of a half swing, while Run gets
    // kEndless for the tween as a whole. With a time of 0.5, going out and back takes one second,
    // and this repeats until the case is killed. The loop is fixed to Update because this call has
    // no argument for it.
    return Run(std::make_shared<TweenCaseTransfomPingPongScale>(t, minValue, maxValue, time, positiveScaleEasing,
                                                                negativeScaleEasing),
               TweenCase::kEndless, unscaled, TweenType::Update);
}

// The local counterpart of DOMove. The goal is handed over unconverted, so it has to be in the
// parent's space already.
Case<TweenCaseTransfomLocalMove> Ext::DOLocalMove(Transform* t, Vector3 v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomLocalMove>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomLocalPositionX> Ext::DOLocalMoveX(Transform* t, float v, float time, bool unscaled,
                                                        TweenType type) {
    // The value is a local coordinate; a world coordinate belongs in DOMoveX.
    return Run(std::make_shared<TweenCaseTransfomLocalPositionX>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomLocalPositionY> Ext::DOLocalMoveY(Transform* t, float v, float time, bool unscaled,
                                                        TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomLocalPositionY>(t, v), time, unscaled, type);
}

Case<TweenCaseTransfomLocalPositionZ> Ext::DOLocalMoveZ(Transform* t, float v, float time, bool unscaled,
                                                        TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomLocalPositionZ>(t, v), time, unscaled, type);
}

// The goal is a point and not a Transform, so the tween is aimed at the place given at the call.
// If that place came from an object that moves, the new position is not picked up.
Case<TweenCaseTransfomLookAt> Ext::DOLookAt(Transform* t, Vector3 point, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomLookAt>(t, point), time, unscaled, type);
}

Case<TweenCaseTransfomLookAt2D> Ext::DOLookAt2D(Transform* t, Vector3 point,
                                                TweenCaseTransfomLookAt2D::LookAtType lookAtType, float time,
                                                bool unscaled, TweenType type) {
    // The look-at type goes to the constructor and not to Run, since only this case class knows
    // it.
    return Run(std::make_shared<TweenCaseTransfomLookAt2D>(t, point, lookAtType), time, unscaled, type);
}

// Magnitude comes before time, and both are floats, so a swapped pair compiles and gives a
// different shake.
Case<TweenCaseTransfomShake> Ext::DOShake(Transform* t, float magnitude, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTransfomShake>(t, magnitude), time, unscaled, type);
}

// --- Interface rectangle and layout ---------------------------------------------------------

Case<TweenCaseRectTransformAnchoredPosition> Ext::DOAnchoredPosition(engine::RectTransform* r, Vector2 v, float time,
                                                                     bool unscaled, TweenType type) {
    // The Vector2 and Vector3 versions use separate case classes, so a fix to one has to be
    // considered for the other too.
    return Run(std::make_shared<TweenCaseRectTransformAnchoredPosition>(r, v), time, unscaled, type);
}

Case<TweenCaseRectTransformAnchoredPosition3D> Ext::DOAnchoredPosition(engine::RectTransform* r, Vector3 v, float time,
                                                                       bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseRectTransformAnchoredPosition3D>(r, v), time, unscaled, type);
}

Case<TweenCaseRectTransformAnchoredPositionWithVerticalOffset> Ext::DOAnchoredPositionWithVerticalOffset(
    engine::RectTransform* r, Vector2 v, const engine::AnimationCurve& verticalOffset, float time, bool unscaled,
    TweenType type) {
    // The curve is an extra input of the case, next to the goal. It is passed by const reference,
    // and this function does not alter it.
    return Run(std::make_shared<TweenCaseRectTransformAnchoredPositionWithVerticalOffset>(r, v, verticalOffset), time,
               unscaled, type);
}

Case<TweenCaseRectTransformShake> Ext::DOAnchoredPositionShake(engine::RectTransform* r, float magnitude, float time,
                                                               bool unscaled, TweenType type) {
    // Uses its own case class, so a change to the shake of a Transform in DOShake does not carry
    // over to rectangles.
    return Run(std::make_shared<TweenCaseRectTransformShake>(r, magnitude), time, unscaled, type);
}

Case<TweenCaseRectTransformSizeScale> Ext::DOSizeScale(engine::RectTransform* r, float factor, float time,
                                                       bool unscaled, TweenType type) {
    // The factor is turned into an absolute size once, at the call: a size delta of 200 by 100
    // with a factor of 1.5 gives a goal of 300 by 150. A later change of size does not move that
    // goal. The null check is needed because the size is read here, before the case can validate
    // its target; for null, the zero size is only a filler.
    const Vector2 size = r ? r->SizeDelta() * factor : Vector2{};
    return Run(std::make_shared<TweenCaseRectTransformSizeScale>(r, size), time, unscaled, type);
}

Case<TweenCaseRectTransformSizeScale> Ext::DOSize(engine::RectTransform* r, Vector3 size, float time, bool unscaled,
                                                  TweenType type) {
    // Only x and y are used: {300, 120, 5} gives a goal of 300 by 120. The case class is the one
    // DOSizeScale uses, since both end up with an absolute size.
    return Run(std::make_shared<TweenCaseRectTransformSizeScale>(r, Vector2{size.x, size.y}), time, unscaled, type);
}

Case<TweenCaseLayoutElementPrefferedHeight> Ext::DOPreferredHeight(engine::LayoutElement* e, float height, float time,
                                                                   bool unscaled, TweenType type) {
    // The height is an absolute goal and not a factor, unlike the one in DOSizeScale.
    return Run(std::make_shared<TweenCaseLayoutElementPrefferedHeight>(e, height), time, unscaled, type);
}

// --- Pictures and texts ---------------------------------------------------------------------

Case<TweenCaseSpriteRendererColor> Ext::DOColor(engine::SpriteRenderer* s, Color v, float time, bool unscaled,
                                                TweenType type) {
    return Run(std::make_shared<TweenCaseSpriteRendererColor>(s, v), time, unscaled, type);
}

// The fades take one alpha number where the colour tweens take a whole Color. Each kind of target
// has its own pair of case classes.
Case<TweenCaseSpriteRendererFade> Ext::DOFade(engine::SpriteRenderer* s, float a, float time, bool unscaled,
                                              TweenType type) {
    return Run(std::make_shared<TweenCaseSpriteRendererFade>(s, a), time, unscaled, type);
}

// The overload is picked by the type of the target pointer, and so is the case class: the one for
// sprites is not used for images.
Case<TweenCaseImageColor> Ext::DOColor(engine::Image* i, Color v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseImageColor>(i, v), time, unscaled, type);
}

Case<TweenCaseImageFade> Ext::DOFade(engine::Image* i, float a, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseImageFade>(i, a), time, unscaled, type);
}

// The fraction is handed over unchecked and unclamped by this function.
Case<TweenCaseImageFill> Ext::DOFillAmount(engine::Image* i, float fill, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseImageFill>(i, fill), time, unscaled, type);
}

Case<TweenCaseSlicedFill> Ext::DOFillAmount(engine::SlicedFilledImage* i, float fill, float time, bool unscaled,
                                            TweenType type) {
    return Run(std::make_shared<TweenCaseSlicedFill>(i, fill), time, unscaled, type);
}

// The size is a whole number here and for TextMesh, but a float for RichTextLabel.
Case<TweenCaseTextFontSize> Ext::DOFontSize(engine::Text* t, int size, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTextFontSize>(t, size), time, unscaled, type);
}

Case<TweenCaseTextColor> Ext::DOColor(engine::Text* t, Color v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTextColor>(t, v), time, unscaled, type);
}

Case<TweenCaseTextFade> Ext::DOFade(engine::Text* t, float a, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTextFade>(t, a), time, unscaled, type);
}

Case<TweenCaseTextMeshFontSize> Ext::DOFontSize(engine::TextMesh* t, int size, float time, bool unscaled,
                                                TweenType type) {
    return Run(std::make_shared<TweenCaseTextMeshFontSize>(t, size), time, unscaled, type);
}

Case<TweenCaseTextMeshFade> Ext::DOFade(engine::TextMesh* t, float a, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTextMeshFade>(t, a), time, unscaled, type);
}

Case<TweenCaseTextMeshColor> Ext::DOColor(engine::TextMesh* t, Color v, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseTextMeshColor>(t, v), time, unscaled, type);
}

// The float size is kept as it is, so a goal of 14.5 stays 14.5 for this kind of text.
Case<TweenCaseRichTextFontSize> Ext::DOFontSize(engine::RichTextLabel* t, float size, float time, bool unscaled,
                                                TweenType type) {
    return Run(std::make_shared<TweenCaseRichTextFontSize>(t, size), time, unscaled, type);
}

Case<TweenCaseRichTextFade> Ext::DOFade(engine::RichTextLabel* t, float a, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseRichTextFade>(t, a), time, unscaled, type);
}

Case<TweenCaseRichTextColor> Ext::DOColor(engine::RichTextLabel* t, Color v, float time, bool unscaled,
                                          TweenType type) {
    return Run(std::make_shared<TweenCaseRichTextColor>(t, v), time, unscaled, type);
}

// Takes the group itself as its target, so one case stands for the whole group and one kill stops
// it.
Case<TweenCaseCanvasGroupFade> Ext::DOFade(engine::CanvasGroup* g, float a, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseCanvasGroupFade>(g, a), time, unscaled, type);
}

// --- Sound ----------------------------------------------------------------------------------

Case<TweenCaseAudioSourceVolume> Ext::DOVolume(engine::AudioSource* s, float volume, float time, bool unscaled,
                                               TweenType type) {
    // The volume is passed on as given; no range is enforced at this point.
    return Run(std::make_shared<TweenCaseAudioSourceVolume>(s, volume), time, unscaled, type);
}

// --- Materials, property blocks and cameras -------------------------------------------------

Case<TweenCaseMaterialColor> Ext::DOColor(const std::shared_ptr<engine::Material>& m, int colorID, Color v, float time,
                                          bool unscaled, TweenType type) {
    // The property ID goes to the case with the goal, as a material can have several colours and
    // the target alone does not say which one is meant.
    return Run(std::make_shared<TweenCaseMaterialColor>(m, colorID, v), time, unscaled, type);
}

Case<TweenCaseMaterialFloat> Ext::DoFloat(const std::shared_ptr<engine::Material>& m, int floatID, float v, float time,
                                          bool unscaled, TweenType type) {
    // The ID is an int and the goal a float. They convert into each other silently, so a swapped
    // pair compiles and addresses another property.
    return Run(std::make_shared<TweenCaseMaterialFloat>(m, floatID, v), time, unscaled, type);
}

Case<TweenCasePropertyBlockColor> Ext::DOPropertyBlockColor(engine::Renderer* r,
                                                            const engine::MaterialPropertyBlock& block, int colorID,
                                                            Color v, float time, bool unscaled, TweenType type) {
    // The case gets the renderer as well as the block, and the renderer is the target. The
    // caller's block is taken by const reference and is not changed in this function.
    return Run(std::make_shared<TweenCasePropertyBlockColor>(r, block, colorID, v), time, unscaled, type);
}

Case<TweenCasePropertyBlockFloat> Ext::DOPropertyBlockFloat(engine::Renderer* r,
                                                            const engine::MaterialPropertyBlock& block, int floatID,
                                                            float v, float time, bool unscaled, TweenType type) {
    // Differs from the colour version in the type of the goal and in the case class only; the
    // order of the arguments is kept the same.
    return Run(std::make_shared<TweenCasePropertyBlockFloat>(r, block, floatID, v), time, unscaled, type);
}

// Shares its name with the rectangle's DOSize, but the goal is one number and the case class is a
// different one.
Case<TweenCaseCameraSize> Ext::DOSize(engine::Camera* c, float size, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseCameraSize>(c, size), time, unscaled, type);
}

Case<TweenCaseCameraFOV> Ext::DOFieldOfView(engine::Camera* c, float fov, float time, bool unscaled, TweenType type) {
    return Run(std::make_shared<TweenCaseCameraFOV>(c, fov), time, unscaled, type);
}

// --- Waits ----------------------------------------------------------------------------------

Case<AnimationWaitTweenCase> Ext::WaitForEnd(engine::ClipPlayer* animation, bool unscaled, TweenType type) {
    // A wait has no length known beforehand, so kEndless keeps the clock from ending it and the
    // case's Invoke decides. Its DefaultComplete is empty, so completing it early changes nothing
    // on the clip player.
    return Run(std::make_shared<AnimationWaitTweenCase>(animation), TweenCase::kEndless, unscaled, type);
}

Case<ParticleSystemWaitTweenCase> Ext::WaitForEnd(engine::ParticleSystem* particleSystem, bool unscaled,
                                                  TweenType type) {
    // Works like the wait for a clip, with the effect in its place. The case's Validate requires
    // both the parent object and the effect, so the wait is not valid once either is gone.
    return Run(std::make_shared<ParticleSystemWaitTweenCase>(particleSystem), TweenCase::kEndless, unscaled, type);
}

}  // namespace Brightwell
