/*
 * Supplies the transform accessors and turns them into named cases. A case reads its start through
 * Get when constructed, then passes interpolated values to Set, so the accessor's value type also
 * selects the interpolation: per component for vectors, along the shorter arc for quaternions. The
 * last two classes are written out because one needs a stricter validity test and the other drives
 * two axes at once.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/tween/cases/TweenCaseFunction.h"

// The plain interpolation cases of a transform. Rotations by Euler angles interpolate each angle
// on its own with no wrap-around (350 -> 10 turns back through 180), as the animations are
// authored that way.
namespace Brightwell {

namespace tween_access {

using engine::Transform;
using engine::Vector3;

// Writes the whole vector, so it overrides a single-axis case running on the same transform.
struct Position {
    static Vector3 Get(const Transform& t) { return t.Position(); }
    static void Set(Transform& t, Vector3 v) { t.SetPosition(v); }
};
// Drives one world axis, 0 for x and 1 for y; other values of Axis select z.
template <int Axis>
struct PositionAxis {
    static float Get(const Transform& t) { return Component(t.Position()); }
    static void Set(Transform& t, float v) {
        // Reads the position at the moment of writing, so cases on x and y can run together: each
        // puts back the other's latest value along with its own.
        Vector3 p = t.Position();
        Component(p) = v;
        t.SetPosition(p);
    }
    static float Component(const Vector3& v) { return Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z); }
    // Returns a reference so that Set can assign into its local copy. Get passes a const or
    // temporary vector and gets the overload above, which returns a plain float.
    static float& Component(Vector3& v) { return Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z); }
};
// Relative to the parent, so an animated child still follows a moving parent; the world-space
// accessor would hold it to its own path.
struct LocalPosition {
    static Vector3 Get(const Transform& t) { return t.LocalPosition(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
};
template <int Axis>
struct LocalPositionAxis {
    // Borrows the axis choice from PositionAxis, so the numbering is the same for position and
    // scale.
    static float Get(const Transform& t) { return PositionAxis<Axis>::Component(t.LocalPosition()); }
    static void Set(Transform& t, float v) {
        Vector3 p = t.LocalPosition();
        PositionAxis<Axis>::Component(p) = v;
        t.SetLocalPosition(p);
    }
};
struct LocalScale {
    static Vector3 Get(const Transform& t) { return t.LocalScale(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalScale(v); }
};
template <int Axis>
struct LocalScaleAxis {
    static float Get(const Transform& t) { return PositionAxis<Axis>::Component(t.LocalScale()); }
    static void Set(Transform& t, float v) {
        // The other two scale components are taken from the transform as it is now, not as it was
        // when the case was made.
        Vector3 s = t.LocalScale();
        PositionAxis<Axis>::Component(s) = v;
        t.SetLocalScale(s);
    }
};
// The angles are interpolated as plain numbers, so a result beyond 360 makes real turns: 90 to 450
// passes 270 halfway and ends a full turn later.
struct EulerAngles {
    static Vector3 Get(const Transform& t) { return t.EulerAngles(); }
    static void Set(Transform& t, Vector3 v) { t.SetEulerAngles(v); }
};
struct LocalEulerAngles {
    static Vector3 Get(const Transform& t) { return t.LocalEulerAngles(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }
};
// Being a quaternion, this takes the shorter way: 350 to 10 degrees about one axis passes 0
// halfway, where the Euler cases pass 180. More than half a turn cannot be expressed this way.
struct Rotation {
    static engine::Quaternion Get(const Transform& t) { return t.Rotation(); }
    static void Set(Transform& t, engine::Quaternion q) { t.SetRotation(q); }
};
// Interpolates like Rotation, but relative to the parent.
struct LocalRotation {
    static engine::Quaternion Get(const Transform& t) { return t.LocalRotation(); }
    static void Set(Transform& t, engine::Quaternion q) { t.SetLocalRotation(q); }
};

}  // namespace tween_access

// Each line makes a final class that inherits the constructor taking target and result; only the
// value type and accessor differ. As the start is read at construction, a case built ahead of time
// begins from where the transform was then, not from where an earlier case leaves it.
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomPosition, engine::Transform, engine::Vector3, tween_access::Position)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomPositionX, engine::Transform, float, tween_access::PositionAxis<0>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomPositionY, engine::Transform, float, tween_access::PositionAxis<1>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomPositionZ, engine::Transform, float, tween_access::PositionAxis<2>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomLocalMove, engine::Transform, engine::Vector3,
                               tween_access::LocalPosition)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomLocalPositionX, engine::Transform, float,
                               tween_access::LocalPositionAxis<0>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomLocalPositionY, engine::Transform, float,
                               tween_access::LocalPositionAxis<1>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomLocalPositionZ, engine::Transform, float,
                               tween_access::LocalPositionAxis<2>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomScale, engine::Transform, engine::Vector3, tween_access::LocalScale)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomScaleX, engine::Transform, float, tween_access::LocalScaleAxis<0>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomScaleY, engine::Transform, float, tween_access::LocalScaleAxis<1>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomScaleZ, engine::Transform, float, tween_access::LocalScaleAxis<2>)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomRotateAngle, engine::Transform, engine::Vector3,
                               tween_access::EulerAngles)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomRotateQuaternion, engine::Transform, engine::Quaternion,
                               tween_access::Rotation)
BRIGHTWELL_TWEEN_PROPERTY_CASE(TweenCaseTransfomLocalRotate, engine::Transform, engine::Quaternion,
                               tween_access::LocalRotation)

// Local Euler angles; unlike the others it is also killed once its object is switched off
// itself (hiding a spinning object ends its spin).
class TweenCaseTransfomLocalRotateAngle final
    : public TweenCaseProperty<engine::Transform, engine::Vector3, tween_access::LocalEulerAngles> {
public:
    using TweenCaseProperty::TweenCaseProperty;

    // Tests the object's own switch, so hiding a parent does not end the case. The null test must
    // come before ActiveSelf. Failing here kills the case without its completion callback, and the
    // rotation stays where the last pass left it.
    bool Validate() override {
        engine::GameObject* g = parentObject.Get();
        return g && g->ActiveSelf() && Target();
    }
};

// x and z of the world position; y is left to whoever else moves the object.
class TweenCaseTransfomPositionXZ final : public TweenCase {
public:
    // Captures both start coordinates and the scene object; a null transform is accepted and makes
    // Validate fail.
    TweenCaseTransfomPositionXZ(engine::Transform* tweenObject, float resultValueX, float resultValueZ);

    // A weak reference, as the transform can be destroyed while the case runs.
    engine::Ref<engine::Transform> tweenObject;
    float resultValueX;
    float resultValueZ;
    float startValueX = 0;
    float startValueZ = 0;
    // Written by Invoke alone, so after completion it still holds the value of the last
    // interpolated pass, not necessarily 1.
    float intepolatedState = 0;  // the last eased progress

    // Repeats the test of TweenCaseFunction, which this class does not derive from because that
    // base holds a single start and result value.
    bool Validate() override { return ParentObjectExists() && tweenObject; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace Brightwell
