#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenCaseFunction.h"

// Transform cases whose motion is more than a straight interpolation.
namespace Brightwell {

// Trembles around the start position; the size of the tremble follows the easing.
class TweenCaseTransfomShake final : public TweenCase {
public:
    TweenCaseTransfomShake(engine::Transform* tweenObject, float magnitude);

    engine::Ref<engine::Transform> tweenObject;
    engine::Vector3 startPosition;
    float magnitude;

    bool Validate() override { return ParentObjectExists() && tweenObject; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Two scale legs, each with its own time and easing: out to the first scale, then to the second.
// The case's own easing is not used.
class TweenCaseTransfomPushScale final : public TweenCase {
public:
    TweenCaseTransfomPushScale(engine::Transform* tweenObject, engine::Vector3 firstScaleValue,
                               engine::Vector3 secondScaleValue, float firstTime, float secondTime,
                               Ease::Type firstScaleEasing, Ease::Type secondScaleEasing);

    engine::Ref<engine::Transform> tweenObject;
    engine::Vector3 startValue;
    engine::Vector3 firstScaleValue;
    engine::Vector3 secondScaleValue;
    float firstTime;
    float secondTime;
    Ease::Type firstScaleEasing;
    Ease::Type secondScaleEasing;
    float relativeState = 0;  // seconds elapsed

    bool Validate() override { return ParentObjectExists() && tweenObject; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Swings a uniform scale between a minimum and a maximum until killed, rising with easeFunction
// and falling with negativeEaseFunction. Ignores the case's progress.
class TweenCaseTransfomPingPongScale final : public TweenCase {
public:
    TweenCaseTransfomPingPongScale(engine::Transform* tweenObject, float minValue, float maxValue, float duration,
                                   Ease::Type positiveScaleEasing, Ease::Type negativeScaleEasing);

    engine::Ref<engine::Transform> tweenObject;
    float minValue;
    float maxValue;
    // Seconds of one half swing. Hides the base duration, which stays endless.
    float duration;
    float totalTime = 0;
    float tempScaleValue;
    bool direction = false;
    std::shared_ptr<const Ease::EaseFunction> negativeEaseFunction;

    bool Validate() override { return ParentObjectExists() && tweenObject; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Turns (in world space) from its rotation at the start to face a point.
class TweenCaseTransfomLookAt final : public TweenCaseFunction<engine::Transform, engine::Vector3> {
public:
    TweenCaseTransfomLookAt(engine::Transform* tweenObject, engine::Vector3 resultValue);

    engine::Quaternion startRotation;

    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Turns about z only, so that one local axis points at a point in the x-y plane.
class TweenCaseTransfomLookAt2D final : public TweenCaseFunction<engine::Transform, engine::Vector3> {
public:
    enum class LookAtType : int32_t {
        Up = 0,
        Right = 1,
        Forward = 2,
    };

    TweenCaseTransfomLookAt2D(engine::Transform* tweenObject, engine::Vector3 resultValue, LookAtType type);

    LookAtType type;
    float rotationZ = 0;  // degrees

    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Along a polyline at an even speed per unit of length; each segment is eased on its own.
class TweenCaseTransfomDoPath final : public TweenCase {
public:
    TweenCaseTransfomDoPath(engine::Transform* tweenObject, std::vector<engine::Vector3> path);

    engine::Ref<engine::Transform> tweenObject;
    std::vector<engine::Vector3> path;
    std::vector<float> maxStateValues;  // share of the whole length at each point; the last is 1
    engine::Vector3 startValue;
    int index = 0;

    bool Validate() override { return ParentObjectExists() && tweenObject; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Chases a moving target at a fixed speed and completes once it is close enough.
class TweenCaseTransfomFollow final : public TweenCase {
public:
    TweenCaseTransfomFollow(engine::Transform* tweenObject, engine::Transform* target, float speed,
                            float minimumDistance);

    engine::Ref<engine::Transform> tweenObject;
    engine::Ref<engine::Transform> target;
    float minimumDistanceSqr;
    float speed;

    // A vanished target ends the chase like a vanished follower.
    bool Validate() override { return ParentObjectExists() && tweenObject && target; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// A curved flight to a fixed point through two control points set at the start.
class TweenCaseBezierTransfomPosition final : public TweenCaseFunction<engine::Transform, engine::Vector3> {
public:
    TweenCaseBezierTransfomPosition(engine::Transform* tweenObject, engine::Vector3 resultValue, float upOffset,
                                    float rightOffset);

    engine::Vector3 keyPoint1;
    engine::Vector3 keyPoint2;

    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// A curved flight to a moving target: the curve's end follows the target, so it bends toward it.
class TweenCaseBezierTransfomFollow final : public TweenCase {
public:
    TweenCaseBezierTransfomFollow(engine::Transform* fromTransform, engine::Transform* toTransform, float upOffset,
                                  float rightOffset);

    engine::Vector3 startPosition;
    engine::Ref<engine::Transform> fromTransform;
    engine::Ref<engine::Transform> toTransform;
    engine::Vector3 keyPoint1;
    engine::Vector3 keyPoint2;
    float upOffset;
    float rightOffset;

    // New control points from the two transforms' current positions.
    void RecalculatePositions();

    bool Validate() override { return ParentObjectExists() && fromTransform && toTransform; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Spins about the transform's own axes at a fixed rate in degrees per second of scaled time.
class TweenCaseTransfomRotateConstant final : public TweenCase {
public:
    TweenCaseTransfomRotateConstant(engine::Transform* objectTransform, engine::Vector3 rotationVector);

    engine::Ref<engine::Transform> objectTransform;
    engine::Vector3 rotationVector;

    bool Validate() override { return static_cast<bool>(objectTransform); }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override {}
};

namespace tween_detail {

// The two control points of a curved flight from `from` to `to`: raised by upOffset, pushed
// sideways by rightOffset and moved a random -2..2 along the flight line each.
void BezierKeyPoints(engine::Vector3 from, engine::Vector3 to, float upOffset, float rightOffset,
                     engine::Vector3& keyPoint1, engine::Vector3& keyPoint2);
// The cubic curve through four points at t (clamped to 0..1).
engine::Vector3 EvaluateCubic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, float t);

}  // namespace tween_detail

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::TweenCaseTransfomLookAt2D::LookAtType,
                  {Brightwell::TweenCaseTransfomLookAt2D::LookAtType::Up, "Up"},
                  {Brightwell::TweenCaseTransfomLookAt2D::LookAtType::Right, "Right"},
                  {Brightwell::TweenCaseTransfomLookAt2D::LookAtType::Forward, "Forward"})
