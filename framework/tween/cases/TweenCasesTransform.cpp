/*
 * Moves a transform in world x and z from the position it had at construction, rereading the
 * position before each write so that y keeps what other code gave it.
 */
#include "framework/tween/cases/TweenCasesTransform.h"

namespace Brightwell {

TweenCaseTransfomPositionXZ::TweenCaseTransfomPositionXZ(engine::Transform* tweenObject, float resultValueX,
                                                         float resultValueZ)
    : tweenObject(tweenObject), resultValueX(resultValueX), resultValueZ(resultValueZ) {
    // A null transform leaves parentObject unset, so Validate fails and the runner kills the case.
    if (tweenObject) {
        parentObject = tweenObject->GetGameObject();
        engine::Vector3 p = tweenObject->Position();
        startValueX = p.x;
        startValueZ = p.z;
    }
}

void TweenCaseTransfomPositionXZ::Invoke(float) {
    engine::Transform* t = tweenObject.Get();
    if (!t) return;
    intepolatedState = Interpolate(state);
    engine::Vector3 p = t->Position();
    // From 2 to 6, eased progress 0.25 gives 3.
    p.x = startValueX + (resultValueX - startValueX) * intepolatedState;
    p.z = startValueZ + (resultValueZ - startValueZ) * intepolatedState;
    t->SetPosition(p);
}

void TweenCaseTransfomPositionXZ::DefaultComplete() {
    engine::Transform* t = tweenObject.Get();
    if (!t) return;
    engine::Vector3 p = t->Position();
    p.x = resultValueX;
    p.z = resultValueZ;
    t->SetPosition(p);
}

}  // namespace Brightwell
