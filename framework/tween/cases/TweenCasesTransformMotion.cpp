/*
 * Moves, turns and scales transforms in ways one interpolation can't describe: trembles, two-leg
 * and swinging scales, polylines, cubic curves, chases and spins. Constructors that need a start
 * pose sample it at once, so such a case should be built when its motion is due to begin. Invoke
 * then derives the pose from state, or from frame time for the swing, the chase and the spin.
 * Apart from the spin, DefaultComplete writes a resting pose without easing. Transforms are
 * fetched from their references on each call, and a missing one makes the call do nothing.
 */
#include "framework/tween/cases/TweenCasesTransformMotion.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Brightwell {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::Mathf::Clamp01;

namespace {

// Accepts null so that constructors can fill parentObject before checking their argument.
engine::GameObject* ObjectOf(const Transform* t) { return t ? t->GetGameObject() : nullptr; }

}  // namespace

namespace tween_detail {

// The sideways axis turns with the flight, while the lift uses the fixed up axis. From (0,0,0) to
// (0,0,10) with upOffset 3 and rightOffset 2, the lift is (2,3,0), giving key points (2,3,r1) and
// (2,3,10+r2), with r1 and r2 drawn from -2..2.
void BezierKeyPoints(Vector3 from, Vector3 to, float upOffset, float rightOffset, Vector3& keyPoint1,
                     Vector3& keyPoint2) {
    const Vector3 d = to - from;
    const Vector3 right = Quaternion::FromToRotation(Vector3::Forward(), d) * Vector3::Right();
    const Vector3 n = d.Normalized();  // zero for a flight of (almost) no length
    const Vector3 lift = Vector3::Up() * upOffset + right * rightOffset;
    // Two separate draws, so the key points slide independently and repeated flights between the
    // same ends differ.
    keyPoint1 = from + lift + n * engine::Random::Range(-2.0f, 2.0f);
    keyPoint2 = to + lift + n * engine::Random::Range(-2.0f, 2.0f);
}

// Repeated interpolation: two quadratic curves over a,b,c and b,c,d are blended by the same t. For
// one coordinate with values 0, 1, 3, 4 and t = 0.5, the quadratics give 1.25 and 2.75, and the
// result is 2.
Vector3 EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    // An easing that overshoots 0..1 is cut off here, so the curve stays between its end points.
    t = Clamp01(t);
    auto quadratic = [t](Vector3 p0, Vector3 p1, Vector3 p2) {
        return Vector3::Lerp(Vector3::Lerp(p0, p1, t), Vector3::Lerp(p1, p2, t), t);
    };
    return Vector3::Lerp(quadratic(a, b, c), quadratic(b, c, d), t);
}

}  // namespace tween_detail

// --- Shake ------------------------------------------------------------------------------------

TweenCaseTransfomShake::TweenCaseTransfomShake(Transform* tweenObject, float magnitude)
    : tweenObject(tweenObject), magnitude(magnitude) {
    parentObject = ObjectOf(tweenObject);
    if (tweenObject) startPosition = tweenObject->Position();
}

// Each offset is measured from startPosition rather than the current position, so the trembling
// can't drift away over many frames.
void TweenCaseTransfomShake::Invoke(float) {
    if (Transform* t = tweenObject.Get())
        t->SetPosition(startPosition + engine::Random::OnUnitSphere() * magnitude * Interpolate(state));
}

// Needed because the last Invoke may have left the object at a random offset.
void TweenCaseTransfomShake::DefaultComplete() {
    if (Transform* t = tweenObject.Get()) t->SetPosition(startPosition);
}

// --- Push scale -------------------------------------------------------------------------------

TweenCaseTransfomPushScale::TweenCaseTransfomPushScale(Transform* tweenObject, Vector3 firstScaleValue,
                                                       Vector3 secondScaleValue, float firstTime, float secondTime,
                                                       Ease::Type firstScaleEasing, Ease::Type secondScaleEasing)
    : tweenObject(tweenObject),
      firstScaleValue(firstScaleValue),
      secondScaleValue(secondScaleValue),
      firstTime(firstTime),
      secondTime(secondTime),
      firstScaleEasing(firstScaleEasing),
      secondScaleEasing(secondScaleEasing) {
    parentObject = ObjectOf(tweenObject);
    if (tweenObject) startValue = tweenObject->LocalScale();
}

// Splits duration at firstTime; the second leg gets whatever remains. With duration 1 and
// firstTime 0.25, state 0.125 is halfway through the first leg, and state 0.5 gives (0.5 - 0.25) /
// 0.75, a third of the second.
void TweenCaseTransfomPushScale::Invoke(float) {
    Transform* t = tweenObject.Get();
    if (!t) return;
    relativeState = duration * state;
    if (relativeState <= firstTime) {
        // A zero firstTime reaches this branch only while no time has passed; p = 0 then keeps the
        // start scale, and later frames run the second leg.
        const float p = firstTime != 0 ? Clamp01(relativeState / firstTime) : 0.0f;
        t->SetLocalScale(Vector3::Lerp(startValue, firstScaleValue, Ease::Interpolate(p, firstScaleEasing)));
    } else {
        const float span = duration - firstTime;
        const float p = span != 0 ? Clamp01((relativeState - firstTime) / span) : 0.0f;
        t->SetLocalScale(Vector3::Lerp(firstScaleValue, secondScaleValue, Ease::Interpolate(p, secondScaleEasing)));
    }
}

void TweenCaseTransfomPushScale::DefaultComplete() {
    if (Transform* t = tweenObject.Get()) t->SetLocalScale(secondScaleValue);
}

// --- Ping-pong scale --------------------------------------------------------------------------

TweenCaseTransfomPingPongScale::TweenCaseTransfomPingPongScale(Transform* tweenObject, float minValue, float maxValue,
                                                               float duration, Ease::Type positiveScaleEasing,
                                                               Ease::Type negativeScaleEasing)
    : tweenObject(tweenObject),
      minValue(minValue),
      maxValue(maxValue),
      duration(duration),
      tempScaleValue(minValue),
      negativeEaseFunction(Ease::GetFunction(negativeScaleEasing)) {
    parentObject = ObjectOf(tweenObject);
    easeFunction = Ease::GetFunction(positiveScaleEasing);
    // Must be qualified, since this class's own duration hides the base one. An endless base
    // duration keeps the swing going past a single half swing.
    TweenCase::duration = kEndless;
}

// Folds the running time into one full swing of 2h seconds. With h = 2, scales 1 to 3 and linear
// easing, a total of 5 s gives m = 1 and a rising scale of 2; at 7 s, m = 3 and the falling branch
// also gives 2.
void TweenCaseTransfomPingPongScale::Invoke(float deltaTime) {
    Transform* t = tweenObject.Get();
    if (!t) return;
    totalTime += deltaTime;
    const float h = duration;
    if (!(h > 0)) {
        // No swing to make: hold the minimum rather than divide by zero.
        tempScaleValue = minValue;
    } else {
        // Read before the flip below, so a change of direction takes effect on the next frame.
        // Both branches agree at the turning points, which keeps the scale continuous when the
        // step lands on one.
        const bool rising = direction;
        float m = totalTime - std::floor(totalTime / (2 * h)) * (2 * h);
        // Rounding in the subtraction can leave m slightly outside the period, which would push
        // the easing input outside 0..1.
        m = engine::Mathf::Clamp(m, 0.0f, 2 * h);
        const float d = m - h;
        if (direction && d >= 0) direction = false;
        else if (!direction && d <= 0) direction = true;
        const float p = h - std::fabs(d);
        if (rising) {
            tempScaleValue = minValue + (maxValue - minValue) * Interpolate(p / h);
        } else {
            // p shrinks on the way down, so it is inverted to feed the falling easing from 0 to 1.
            // A null function means linear.
            const float x = 1 - p / h;
            tempScaleValue = maxValue + (minValue - maxValue) * (negativeEaseFunction ? (*negativeEaseFunction)(x) : x);
        }
    }
    t->SetLocalScale({tempScaleValue, tempScaleValue, tempScaleValue});
}

// The swing has no final value, so completing holds the last computed scale, or the minimum if no
// frame has run.
void TweenCaseTransfomPingPongScale::DefaultComplete() {
    if (Transform* t = tweenObject.Get()) t->SetLocalScale({tempScaleValue, tempScaleValue, tempScaleValue});
}

// --- Look at ----------------------------------------------------------------------------------

TweenCaseTransfomLookAt::TweenCaseTransfomLookAt(Transform* tweenObject, Vector3 resultValue)
    : TweenCaseFunction(tweenObject, resultValue) {
    if (tweenObject) {
        // For this case startValue is a position: the viewpoint from which the facing direction is
        // computed.
        startValue = tweenObject->Position();
        startRotation = tweenObject->Rotation();
    }
}

// The goal rotation is based on the starting position, so moving the object meanwhile doesn't
// alter the turn.
void TweenCaseTransfomLookAt::Invoke(float) {
    if (Transform* t = Target())
        t->SetRotation(Quaternion::Slerp(startRotation, Quaternion::LookRotation(resultValue - startValue),
                                         Interpolate(state)));
}

// Aims from the object's current position, unlike Invoke.
void TweenCaseTransfomLookAt::DefaultComplete() {
    if (Transform* t = Target()) t->LookAt(resultValue);
}

TweenCaseTransfomLookAt2D::TweenCaseTransfomLookAt2D(Transform* tweenObject, Vector3 resultValue, LookAtType type)
    : TweenCaseFunction(tweenObject, resultValue), type(type) {
    if (!tweenObject) return;
    startValue = tweenObject->EulerAngles();
    const Vector3 n = (resultValue - tweenObject->Position()).Normalized();
    // atan2 gives radians, converted here to degrees. A point up and to the right by equal amounts
    // gives 45.
    rotationZ = std::atan2(n.y, n.x) * 57.29578f;
    // The local y axis lies 90 degrees ahead of x, so aiming y at that same point needs a z angle
    // of -45.
    if (type == LookAtType::Up) rotationZ -= 90.0f;
}

// Rewrites x and y from the starting angles each frame, so changes made to them elsewhere during
// the turn are overwritten.
void TweenCaseTransfomLookAt2D::Invoke(float) {
    if (Transform* t = Target())
        t->SetEulerAngles({startValue.x, startValue.y, startValue.z + (rotationZ - startValue.z) * Interpolate(state)});
}

void TweenCaseTransfomLookAt2D::DefaultComplete() {
    if (Transform* t = Target()) t->SetEulerAngles({startValue.x, startValue.y, rotationZ});
}

// --- Path -------------------------------------------------------------------------------------

TweenCaseTransfomDoPath::TweenCaseTransfomDoPath(Transform* tweenObject, std::vector<Vector3> points)
    : tweenObject(tweenObject), path(std::move(points)) {
    parentObject = ObjectOf(tweenObject);
    if (tweenObject) startValue = tweenObject->Position();
    maxStateValues.assign(path.size(), 1.0f);
    if (path.empty()) return;
    // Running lengths, with the first segment measured from the object's starting position rather
    // than from a path point.
    std::vector<float> lengths(path.size());
    float total = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        total += Vector3::Distance(i == 0 ? startValue : path[i - 1], path[i]);
        lengths[i] = total;
    }
    // A path of no length jumps to its end; the all-ones table does that without dividing.
    if (!(total > 0)) return;
    // The last entry is skipped so that it stays exactly 1 despite rounding. Segments of length 3
    // and 1 give the table 0.75, 1.
    for (size_t i = 0; i + 1 < path.size(); ++i) maxStateValues[i] = lengths[i] / total;
}

// Raw state picks the segment, and easing applies only inside it. With the table 0.75, 1, state
// 0.9 picks the second segment at (0.9 - 0.75) / 0.25 = 0.6.
void TweenCaseTransfomDoPath::Invoke(float) {
    Transform* t = tweenObject.Get();
    if (!t || path.empty()) return;
    const int last = static_cast<int>(path.size()) - 1;
    // Fallback for state 1, which no table entry exceeds. The strict comparison below also passes
    // over repeated points, whose entries equal the previous one.
    index = last;
    for (int i = 0; i <= last; ++i)
        if (maxStateValues[static_cast<size_t>(i)] > state) {
            index = i;
            break;
        }
    const size_t k = static_cast<size_t>(index);
    const Vector3 from = index == 0 ? startValue : path[k - 1];
    const float previous = index == 0 ? 0.0f : maxStateValues[k - 1];
    const float span = maxStateValues[k] - previous;
    // A repeated final point has no span; p = 0 then yields the previous point, which is the same
    // place.
    const float p = span != 0 ? Clamp01((state - previous) / span) : 0.0f;
    t->SetPosition(Vector3::Lerp(from, path[k], Interpolate(p)));
}

void TweenCaseTransfomDoPath::DefaultComplete() {
    Transform* t = tweenObject.Get();
    if (t && !path.empty()) t->SetPosition(path.back());
}

// --- Follow -----------------------------------------------------------------------------------

TweenCaseTransfomFollow::TweenCaseTransfomFollow(Transform* tweenObject, Transform* target, float speed,
                                                 float minimumDistance)
    : tweenObject(tweenObject), target(target), minimumDistanceSqr(minimumDistance * minimumDistance), speed(speed) {
    parentObject = ObjectOf(tweenObject);
}

void TweenCaseTransfomFollow::Invoke(float deltaTime) {
    Transform* t = tweenObject.Get();
    Transform* goal = target.Get();
    if (!t || !goal) return;
    const Vector3 end = goal->Position();
    const Vector3 p = Vector3::MoveTowards(t->Position(), end, speed * deltaTime);
    t->SetPosition(p);
    // Measured after the step, so the chase can finish in the frame that gets close enough. Both
    // sides are squared, which saves a square root.
    if ((end - p).SqrMagnitude() <= minimumDistanceSqr) Complete();
}

// Closes the gap that minimumDistance may have left.
void TweenCaseTransfomFollow::DefaultComplete() {
    Transform* t = tweenObject.Get();
    Transform* goal = target.Get();
    if (t && goal) t->SetPosition(goal->Position());
}

// --- Bezier -----------------------------------------------------------------------------------

TweenCaseBezierTransfomPosition::TweenCaseBezierTransfomPosition(Transform* tweenObject, Vector3 resultValue,
                                                                 float upOffset, float rightOffset)
    : TweenCaseFunction(tweenObject, resultValue) {
    if (tweenObject) startValue = tweenObject->Position();
    // Has to follow the sampling of startValue. The key points are drawn once, so the curve keeps
    // its shape for the whole flight.
    tween_detail::BezierKeyPoints(startValue, resultValue, upOffset, rightOffset, keyPoint1, keyPoint2);
}

void TweenCaseBezierTransfomPosition::Invoke(float) {
    if (Transform* t = Target())
        t->SetPosition(tween_detail::EvaluateCubic(startValue, keyPoint1, keyPoint2, resultValue, Interpolate(state)));
}

void TweenCaseBezierTransfomPosition::DefaultComplete() {
    if (Transform* t = Target()) t->SetPosition(resultValue);
}

TweenCaseBezierTransfomFollow::TweenCaseBezierTransfomFollow(Transform* fromTransform, Transform* toTransform,
                                                             float upOffset, float rightOffset)
    : fromTransform(fromTransform), toTransform(toTransform), upOffset(upOffset), rightOffset(rightOffset) {
    parentObject = ObjectOf(fromTransform);
    if (fromTransform) startPosition = fromTransform->Position();
    RecalculatePositions();
}

// Uses the follower's current position but leaves startPosition alone, so a call in mid-flight
// reshapes the curve without moving its origin. If either transform is gone, the old key points
// stay.
void TweenCaseBezierTransfomFollow::RecalculatePositions() {
    Transform* from = fromTransform.Get();
    Transform* to = toTransform.Get();
    if (!from || !to) return;
    tween_detail::BezierKeyPoints(from->Position(), to->Position(), upOffset, rightOffset, keyPoint1, keyPoint2);
}

// Only the end point follows the target, and its weight is the cube of the eased progress: at 0.5,
// a target shift of 8 units moves the follower by 1, and the effect grows towards arrival.
void TweenCaseBezierTransfomFollow::Invoke(float) {
    Transform* from = fromTransform.Get();
    Transform* to = toTransform.Get();
    if (!from || !to) return;
    from->SetPosition(tween_detail::EvaluateCubic(startPosition, keyPoint1, keyPoint2, to->Position(),
                                                  Interpolate(state)));
}

void TweenCaseBezierTransfomFollow::DefaultComplete() {
    Transform* from = fromTransform.Get();
    Transform* to = toTransform.Get();
    if (from && to) from->SetPosition(to->Position());
}

// --- Constant rotation ------------------------------------------------------------------------

TweenCaseTransfomRotateConstant::TweenCaseTransfomRotateConstant(Transform* objectTransform, Vector3 rotationVector)
    : objectTransform(objectTransform), rotationVector(rotationVector) {
    parentObject = ObjectOf(objectTransform);
}

// A rotationVector of (0, 90, 0) turns 1.8 degrees about y in a 0.02 s frame.
void TweenCaseTransfomRotateConstant::Invoke(float) {
    // The frame's scaled time, whichever loop runs it.
    if (Transform* t = objectTransform.Get()) t->Rotate(rotationVector * engine::Time::DeltaTime());
}

}  // namespace Brightwell
