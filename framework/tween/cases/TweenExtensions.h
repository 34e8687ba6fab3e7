/*
 * Offers the tweens as static calls that callers use without an object: the target's pointer type
 * and the goal's type pick the overload, and the overload decides which case class comes back. The
 * case headers are included here, so a caller can use the returned case's own members without
 * further includes. Most calls take the target, the goal, settings of the motion and then the
 * time, followed by defaults for scaled time and the Update loop. Where a call also has a delay or
 * two times, the order differs, and neighbouring floats make a mix-up easy to miss.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "framework/tween/Ease.h"
#include "framework/tween/TweenCase.h"
#include "framework/tween/cases/TweenCasesAudio.h"
#include "framework/tween/cases/TweenCasesRender.h"
#include "framework/tween/cases/TweenCasesTransform.h"
#include "framework/tween/cases/TweenCasesTransformMotion.h"
#include "framework/tween/cases/TweenCasesUI.h"
#include "framework/tween/cases/TweenCasesWait.h"

namespace Brightwell {

// The DO operations: each makes its case for the target, sets the time (seconds), the unscaled
// flag and the loop, starts it and returns it, so the caller can chain an easing, a delay or a
// completion callback and keep the case to kill it. The last two arguments are always the
// unscaled flag and the loop. A missing target gives a case that the runner kills at its first
// pass, without callback.
class TweenExtensions {
public:
    using Transform = engine::Transform;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;
    using Color = engine::Color;
    // Being public, the alias also serves callers that keep a case in a field, as in
    // TweenExtensions::Case<AnimationWaitTweenCase>. The wait cases derive publicly from
    // TweenCase, so a std::shared_ptr<TweenCase> can hold them too.
    template <class T>
    using Case = std::shared_ptr<T>;

    // --- Transform ------------------------------------------------------------------------
    // World Euler angles, each angle on its own (no wrap-around).
    static Case<TweenCaseTransfomRotateAngle> DORotate(Transform* tweenObject, Vector3 resultValue, float time,
                                                       bool unscaledTime = false,
                                                       TweenType tweenType = TweenType::Update);
    // Takes the goal as a finished rotation and not as angles, so a number of full turns cannot be
    // expressed: a quaternion for 370 degrees describes the same orientation as one for 10.
    static Case<TweenCaseTransfomRotateQuaternion> DORotate(Transform* tweenObject, Quaternion resultValue, float time,
                                                            bool unscaledTime = false,
                                                            TweenType tweenType = TweenType::Update);
    // The goal is relative to the parent. For a target without a parent, local and world rotation
    // are the same.
    static Case<TweenCaseTransfomLocalRotate> DOLocalRotate(Transform* tweenObject, Quaternion resultValue, float time,
                                                            bool unscaledTime = false,
                                                            TweenType tweenType = TweenType::Update);
    // Local Euler angles in degrees of freedom of their own, as opposed to the Quaternion
    // overload. Pass a Vector3 explicitly, as the type of this argument is all that tells the two
    // apart.
    static Case<TweenCaseTransfomLocalRotateAngle> DOLocalRotate(Transform* tweenObject, Vector3 resultValue,
                                                                 float time, bool unscaledTime = false,
                                                                 TweenType tweenType = TweenType::Update);
    // Despite the name, the same turn to local Euler angles as DOLocalRotate.
    static Case<TweenCaseTransfomLocalRotateAngle> DORotateConstant(Transform* tweenObject, Vector3 resultValue,
                                                                    float time, bool unscaledTime = false,
                                                                    TweenType tweenType = TweenType::Update);
    // There is no delay argument. A fourth number would be converted to the unscaled flag, so
    // DOMove(t, v, 1, 0.5f) compiles and means unscaled time, not half a second of waiting. Use
    // DOMoveDelay for that.
    static Case<TweenCaseTransfomPosition> DOMove(Transform* tweenObject, Vector3 resultValue, float time,
                                                  bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Here the delay comes before the time, the reverse of DOScale. With 2 and 0.5 the target
    // waits two seconds and then moves for half a second.
    static Case<TweenCaseTransfomPosition> DOMoveDelay(Transform* tweenObject, Vector3 resultValue, float delay,
                                                       float time, bool unscaledTime = false,
                                                       TweenType tweenType = TweenType::Update);
    // The up and right offsets have no defaults and stand before the time. Giving only one of them
    // shifts the remaining arguments, and the call then lacks its time.
    static Case<TweenCaseBezierTransfomPosition> DOBezierMove(Transform* tweenObject, Vector3 resultValue,
                                                              float upOffset, float rightOffset, float time,
                                                              bool unscaledTime = false,
                                                              TweenType tweenType = TweenType::Update);
    // The vector is taken by value: a named one is copied and stays usable, while one passed with
    // std::move is handed over without copying its points. The time is for the whole path, not for
    // each point.
    static Case<TweenCaseTransfomDoPath> DoPath(Transform* tweenObject, std::vector<Vector3> path, float time,
                                                bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Runs until within minimumDistance of the target.
    static Case<TweenCaseTransfomFollow> DoFollow(Transform* tweenObject, Transform* target, float speed,
                                                  float minimumDistance, bool unscaledTime = false,
                                                  TweenType tweenType = TweenType::Update);
    // The target is a Transform and not a fixed point, which is the difference from DOBezierMove.
    // It is the second argument; the object being moved comes first, and both have the same type,
    // so a swap compiles.
    static Case<TweenCaseBezierTransfomFollow> DOBezierFollow(Transform* tweenObject, Transform* target, float upOffset,
                                                              float rightOffset, float time, bool unscaledTime = false,
                                                              TweenType tweenType = TweenType::Update);
    // The goal is a world coordinate, not a distance to travel: from x = 3, a value of 5 moves by
    // 2. For a step relative to the present place, the caller adds the position itself.
    static Case<TweenCaseTransfomPositionX> DOMoveX(Transform* tweenObject, float resultValue, float time,
                                                    bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // As with DOMoveX, the number is a coordinate to arrive at, so calling it twice with the same
    // value does not move the target twice as far.
    static Case<TweenCaseTransfomPositionY> DOMoveY(Transform* tweenObject, float resultValue, float time,
                                                    bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // To move along Z together with X, DOMoveXZ does it in one case with one completion.
    static Case<TweenCaseTransfomPositionZ> DOMoveZ(Transform* tweenObject, float resultValue, float time,
                                                    bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Three floats in a row: x, then z, then the time. There is no y argument, so a Vector3 cannot
    // be spread over them.
    static Case<TweenCaseTransfomPositionXZ> DOMoveXZ(Transform* tweenObject, float resultX, float resultZ, float time,
                                                      bool unscaledTime = false,
                                                      TweenType tweenType = TweenType::Update);
    // The delay is the fourth argument and the unscaled flag the fifth. A bool in fourth place
    // converts to a float, so DOScale(t, v, 1, true) compiles and gives a delay of one second on
    // scaled time. To set the flag, write the delay out, as in DOScale(t, v, 1, 0, true).
    static Case<TweenCaseTransfomScale> DOScale(Transform* tweenObject, Vector3 resultValue, float time,
                                                float delay = 0, bool unscaledTime = false,
                                                TweenType tweenType = TweenType::Update);
    // The same value on all three axes.
    static Case<TweenCaseTransfomScale> DOScale(Transform* tweenObject, float resultValue, float time, float delay = 0,
                                                bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Out to the first scale in firstTime, then to the second in secondTime, each leg eased on
    // its own.
    static Case<TweenCaseTransfomPushScale> DOPushScale(Transform* tweenObject, Vector3 firstScale, Vector3 secondScale,
                                                        float firstTime, float secondTime,
                                                        Ease::Type firstScaleEasing = Ease::Type::Linear,
                                                        Ease::Type secondScaleEasing = Ease::Type::Linear,
                                                        bool unscaledTime = false,
                                                        TweenType tweenType = TweenType::Update);
    // The same value on all three axes for each leg. The easings stand before the unscaled flag
    // and a bool does not convert to them, so both have to be written out before the flag can be
    // set.
    static Case<TweenCaseTransfomPushScale> DOPushScale(Transform* tweenObject, float firstScale, float secondScale,
                                                        float firstTime, float secondTime,
                                                        Ease::Type firstScaleEasing = Ease::Type::Linear,
                                                        Ease::Type secondScaleEasing = Ease::Type::Linear,
                                                        bool unscaledTime = false,
                                                        TweenType tweenType = TweenType::Update);
    // The goal is an absolute scale, not a multiplier: from 2, a value of 3 leads to 3 and not to
    // 6.
    static Case<TweenCaseTransfomScaleX> DOScaleX(Transform* tweenObject, float resultValue, float time,
                                                  bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Takes the flag right after the time. DOScale has a delay in that place, so switching a call
    // from one to the other changes what its fourth argument means.
    static Case<TweenCaseTransfomScaleY> DOScaleY(Transform* tweenObject, float resultValue, float time,
                                                  bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // There is no combined call for two scale axes; a Vector3 in DOScale covers that, with the
    // present value repeated for the axis that should stay.
    static Case<TweenCaseTransfomScaleZ> DOScaleZ(Transform* tweenObject, float resultValue, float time,
                                                  bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Swings between minValue and maxValue (time = one half swing) in the Update loop until
    // killed.
    static Case<TweenCaseTransfomPingPongScale> DOPingPongScale(Transform* tweenObject, float minValue, float maxValue,
                                                                float time,
                                                                Ease::Type positiveScaleEasing = Ease::Type::Linear,
                                                                Ease::Type negativeScaleEasing = Ease::Type::Linear,
                                                                bool unscaledTime = false);
    // The goal is measured from the parent, so the target still travels with a parent that moves
    // meanwhile. Use DOMove for a place in the world.
    static Case<TweenCaseTransfomLocalMove> DOLocalMove(Transform* tweenObject, Vector3 resultValue, float time,
                                                        bool unscaledTime = false,
                                                        TweenType tweenType = TweenType::Update);
    // Like its world counterpart, it takes a coordinate to reach and not an offset, but read in
    // the parent's space.
    static Case<TweenCaseTransfomLocalPositionX> DOLocalMoveX(Transform* tweenObject, float resultValue, float time,
                                                              bool unscaledTime = false,
                                                              TweenType tweenType = TweenType::Update);
    // The returned type differs from that of DOMoveY, so a variable of the concrete type cannot
    // hold both; one of the base type is needed to switch between them.
    static Case<TweenCaseTransfomLocalPositionY> DOLocalMoveY(Transform* tweenObject, float resultValue, float time,
                                                              bool unscaledTime = false,
                                                              TweenType tweenType = TweenType::Update);
    // A number after the time is taken as the unscaled flag, and any value other than 0 becomes
    // true.
    static Case<TweenCaseTransfomLocalPositionZ> DOLocalMoveZ(Transform* tweenObject, float resultValue, float time,
                                                              bool unscaledTime = false,
                                                              TweenType tweenType = TweenType::Update);
    // The point is a position to face, not a direction or a set of angles. For an object that
    // moves, a new call is needed to aim at its new place.
    static Case<TweenCaseTransfomLookAt> DOLookAt(Transform* tweenObject, Vector3 point, float time,
                                                  bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The look-at type has no default, since it has to be chosen for each target, and it stands
    // between the point and the time. Its type is nested in the case class.
    static Case<TweenCaseTransfomLookAt2D> DOLookAt2D(Transform* tweenObject, Vector3 point,
                                                      TweenCaseTransfomLookAt2D::LookAtType type, float time,
                                                      bool unscaledTime = false,
                                                      TweenType tweenType = TweenType::Update);
    // The magnitude has no default and comes before the time. For a rectangle's anchored position
    // there is DOAnchoredPositionShake, with the same order of arguments.
    static Case<TweenCaseTransfomShake> DOShake(Transform* tweenObject, float magnitude, float time,
                                                bool unscaledTime = false, TweenType tweenType = TweenType::Update);

    // --- Interface rectangle and layout ---------------------------------------------------
    static Case<TweenCaseRectTransformAnchoredPosition> DOAnchoredPosition(engine::RectTransform* tweenObject,
                                                                           Vector2 resultValue, float time,
                                                                           bool unscaledTime = false,
                                                                           TweenType tweenType = TweenType::Update);
    // Chosen by a Vector3 goal. The two versions return different case types, so changing the
    // goal's type at a call also changes the type of a variable that keeps the case.
    static Case<TweenCaseRectTransformAnchoredPosition3D> DOAnchoredPosition(engine::RectTransform* tweenObject,
                                                                             Vector3 resultValue, float time,
                                                                             bool unscaledTime = false,
                                                                             TweenType tweenType = TweenType::Update);
    // The curve stands between the goal and the time and has no default. Without an offset curve,
    // the plain DOAnchoredPosition is the simpler choice.
    static Case<TweenCaseRectTransformAnchoredPositionWithVerticalOffset> DOAnchoredPositionWithVerticalOffset(
        engine::RectTransform* tweenObject, Vector2 resultValue, const engine::AnimationCurve& verticalOffset,
        float time, bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Same order as DOShake, with the magnitude first and the time second.
    static Case<TweenCaseRectTransformShake> DOAnchoredPositionShake(engine::RectTransform* tweenObject,
                                                                     float magnitude, float time,
                                                                     bool unscaledTime = false,
                                                                     TweenType tweenType = TweenType::Update);
    // To the current size delta times the factor.
    static Case<TweenCaseRectTransformSizeScale> DOSizeScale(engine::RectTransform* tweenObject, float factor,
                                                             float time, bool unscaledTime = false,
                                                             TweenType tweenType = TweenType::Update);
    // To x and y of the size.
    static Case<TweenCaseRectTransformSizeScale> DOSize(engine::RectTransform* tweenObject, Vector3 size, float time,
                                                        bool unscaledTime = false,
                                                        TweenType tweenType = TweenType::Update);
    // Takes the layout element and not the rectangle: the tween drives the height asked of the
    // layout, whereas DOSize drives the rectangle itself.
    static Case<TweenCaseLayoutElementPrefferedHeight> DOPreferredHeight(engine::LayoutElement* tweenObject,
                                                                         float height, float time,
                                                                         bool unscaledTime = false,
                                                                         TweenType tweenType = TweenType::Update);

    // --- Pictures and texts ---------------------------------------------------------------
    static Case<TweenCaseSpriteRendererColor> DOColor(engine::SpriteRenderer* tweenObject, Color resultValue,
                                                      float time, bool unscaledTime = false,
                                                      TweenType tweenType = TweenType::Update);
    // Pass the pointer with its type. A bare nullptr fits the DOFade overloads equally well, so
    // such a call does not compile, while a typed null pointer still selects one.
    static Case<TweenCaseSpriteRendererFade> DOFade(engine::SpriteRenderer* tweenObject, float alpha, float time,
                                                    bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The overloads of DOColor return a different case type for each kind of target, so auto is
    // the handiest type for the result.
    static Case<TweenCaseImageColor> DOColor(engine::Image* tweenObject, Color resultValue, float time,
                                             bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // A goal of 0 fades out and 1 fades in, on the usual scale for alpha. The fade starts a case
    // only; hiding or removing the image afterwards is left to a completion callback.
    static Case<TweenCaseImageFade> DOFade(engine::Image* tweenObject, float alpha, float time,
                                           bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The goal is the fill to end at, not an amount to add: from 0.25, a value of 0.75 fills
    // another half.
    static Case<TweenCaseImageFill> DOFillAmount(engine::Image* tweenObject, float fill, float time,
                                                 bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The sliced filled image's fill fraction (clamped to 0..1 as it is set).
    static Case<TweenCaseSlicedFill> DOFillAmount(engine::SlicedFilledImage* tweenObject, float fill, float time,
                                                  bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The size is an int, and a float argument is cut off without an error: 14.9 becomes 14.
    static Case<TweenCaseTextFontSize> DOFontSize(engine::Text* tweenObject, int size, float time,
                                                  bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The whole colour is the goal. To change the alpha alone, use DOFade, which needs no colour
    // from the caller.
    static Case<TweenCaseTextColor> DOColor(engine::Text* tweenObject, Color resultValue, float time,
                                            bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Only the alpha is given, so the caller does not have to read the present colour first to
    // build a goal.
    static Case<TweenCaseTextFade> DOFade(engine::Text* tweenObject, float alpha, float time, bool unscaledTime = false,
                                          TweenType tweenType = TweenType::Update);
    // The int size is cut off in the same way as for Text, so work out fractions before the call
    // and round them there if the nearest size is wanted.
    static Case<TweenCaseTextMeshFontSize> DOFontSize(engine::TextMesh* tweenObject, int size, float time,
                                                      bool unscaledTime = false,
                                                      TweenType tweenType = TweenType::Update);
    // The target is the TextMesh and not its renderer; a pointer to another kind of component
    // selects another overload or none.
    static Case<TweenCaseTextMeshFade> DOFade(engine::TextMesh* tweenObject, float alpha, float time,
                                              bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The order is goal, then time, as in the other colour overloads without a property ID.
    static Case<TweenCaseTextMeshColor> DOColor(engine::TextMesh* tweenObject, Color resultValue, float time,
                                                bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Takes a float size, unlike the two overloads above it, so sizes such as 14.5 are possible.
    // Code moved from Text to RichTextLabel keeps compiling, as an int converts to a float.
    static Case<TweenCaseRichTextFontSize> DOFontSize(engine::RichTextLabel* tweenObject, float size, float time,
                                                      bool unscaledTime = false,
                                                      TweenType tweenType = TweenType::Update);
    // Same call form as for the other texts, so the kind of label can be changed at the call
    // without touching the remaining arguments.
    static Case<TweenCaseRichTextFade> DOFade(engine::RichTextLabel* tweenObject, float alpha, float time,
                                              bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Returns a case class made for rich text; code that stores the concrete type has to change
    // along with the kind of label.
    static Case<TweenCaseRichTextColor> DOColor(engine::RichTextLabel* tweenObject, Color resultValue, float time,
                                                bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // One call for a whole group, in place of a fade for each picture and text in it.
    static Case<TweenCaseCanvasGroupFade> DOFade(engine::CanvasGroup* tweenObject, float alpha, float time,
                                                 bool unscaledTime = false, TweenType tweenType = TweenType::Update);

    // --- Sound ----------------------------------------------------------------------------
    static Case<TweenCaseAudioSourceVolume> DOVolume(engine::AudioSource* tweenObject, float volume, float time,
                                                     bool unscaledTime = false,
                                                     TweenType tweenType = TweenType::Update);

    // --- Materials, property blocks and cameras ------------------------------------------
    static Case<TweenCaseMaterialColor> DOColor(const std::shared_ptr<engine::Material>& tweenObject, int colorID,
                                                Color resultValue, float time, bool unscaledTime = false,
                                                TweenType tweenType = TweenType::Update);
    // The target has to be a std::shared_ptr, as a raw Material pointer does not convert to one.
    // The ID comes before the goal; an int goal is fine, but a float in the ID's place is cut off
    // to a whole number.
    static Case<TweenCaseMaterialFloat> DoFloat(const std::shared_ptr<engine::Material>& tweenObject, int floatID,
                                                float resultValue, float time, bool unscaledTime = false,
                                                TweenType tweenType = TweenType::Update);
    // Unlike the material version, this takes a Renderer pointer and a property block, and has a
    // name of its own, so it is never picked by accident in place of DOColor.
    static Case<TweenCasePropertyBlockColor> DOPropertyBlockColor(
        engine::Renderer* tweenObject, const engine::MaterialPropertyBlock& materialPropertyBlock, int colorID,
        Color resultValue, float time, bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The ID must name a float property and the goal is a plain number. For a colour, use
    // DOPropertyBlockColor.
    static Case<TweenCasePropertyBlockFloat> DOPropertyBlockFloat(
        engine::Renderer* tweenObject, const engine::MaterialPropertyBlock& materialPropertyBlock, int floatID,
        float resultValue, float time, bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // The size is the camera's orthographic one, which matters for an orthographic camera. For a
    // perspective camera, DOFieldOfView is the one to use.
    static Case<TweenCaseCameraSize> DOSize(engine::Camera* tweenObject, float orthographicSize, float time,
                                            bool unscaledTime = false, TweenType tweenType = TweenType::Update);
    // Has its own name and not an overload of DOSize, since both goals are single floats for the
    // same camera type and could not be told apart.
    static Case<TweenCaseCameraFOV> DOFieldOfView(engine::Camera* tweenObject, float fieldOfView, float time,
                                                  bool unscaledTime = false, TweenType tweenType = TweenType::Update);

    // --- Waits ----------------------------------------------------------------------------
    // Completes in the first pass in which the clip player plays nothing.
    static Case<AnimationWaitTweenCase> WaitForEnd(engine::ClipPlayer* animation, bool unscaledTime = false,
                                                   TweenType tweenType = TweenType::Update);
    // Completes in the first pass in which the effect (children included) is no longer alive.
    static Case<ParticleSystemWaitTweenCase> WaitForEnd(engine::ParticleSystem* particleSystem,
                                                        bool unscaledTime = false,
                                                        TweenType tweenType = TweenType::Update);
};

}  // namespace Brightwell
