/*
 * Holds the tuning values that storages and the flight service read through getters. The size of a
 * pile is a base value plus an addition that can change at run time, and the base stays untouched
 * by the setters. Fields passes the stored values to a visitor under string keys, so a new member
 * needs a line there to be visited.
 */
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/reflect/DataAsset.h"
#include "framework/core/DuoFloat.h"
#include "framework/core/DuoVector3.h"
#include "framework/tween/Ease.h"

namespace Brightwell::HarborFalcon {

// Layout, sway, flight and pop settings of a storage. Several storages may share one asset;
// the player's capacity upgrade writes the run-time addition into its stack's asset.
class ResourcePileData : public engine::DataAsset {
public:
    bool IsOrderly() const { return isOrderly; }
    // Summed on each call, so a new addition shows at the next read. Base {1, 1, 1} with addition
    // {0, 1, 0} gives {1, 2, 1}.
    engine::Vector3 Dimensions() const { return dimensions + dimentionsAddition; }
    engine::Vector3 DimentionsAddition() const { return dimentionsAddition; }
    engine::Vector3 ResourceDimensions() const { return resourceDimensions; }
    const DuoFloat& RandomSlotRotationY() const { return randomSlotRotationY; }
    bool IsMovable() const { return isMovable; }
    float ShiftMultiplier() const { return shiftMultiplier; }
    const engine::AnimationCurve& YCurve() const { return yCurve; }
    const engine::AnimationCurve& SpringCurve() const { return springCurve; }
    const DuoVector3& Key1() const { return key1; }
    const DuoVector3& Key2() const { return key2; }
    float Speed() const { return speed; }
    float ScaleDuration() const { return scaleDuration; }
    Ease::Type ScaleEasing() const { return scaleEasing; }

    // An addition within a squared distance of 1e-10 of the current one changes nothing.
    void SetDimentionsAddition(engine::Vector3 addition) {
        // The new addition replaces the old one and does not add to it. A difference of 0.000005
        // on one axis has a squared length of 2.5e-11 and is ignored.
        if ((addition - dimentionsAddition).SqrMagnitude() < 1e-10f) return;
        dimentionsAddition = addition;
    }
    void SetShiftMultiplier(float multiplier) { shiftMultiplier = multiplier; }

    template <class V>
    void Fields(V& v) {
        v("isOrderly", isOrderly);
        v("dimensions", dimensions);
        v("dimentionsAddition", dimentionsAddition);
        v("resourceDimensions", resourceDimensions);
        v("randomSlotRotationY", randomSlotRotationY);
        v("isMovable", isMovable);
        v("shiftMultiplier", shiftMultiplier);
        v("yCurve", yCurve);
        v("springCurve", springCurve);
        v("key1", key1);
        v("key2", key2);
        v("speed", speed);
        v("scaleDuration", scaleDuration);
        v("scaleEasing", scaleEasing);
    }

    bool isOrderly = true;
    engine::Vector3 dimensions{1, 1, 1};
    engine::Vector3 dimentionsAddition;
    engine::Vector3 resourceDimensions{0.5f, 0.5f, 0.5f};
    DuoFloat randomSlotRotationY;
    bool isMovable = false;
    float shiftMultiplier = 0.1f;
    engine::AnimationCurve yCurve;
    engine::AnimationCurve springCurve;
    // Ranges for the two control points of the flight curve: key1 is an offset from the start and
    // key2 from the target, both turned with the storage. A value is drawn from each for every new
    // flight.
    DuoVector3 key1;
    DuoVector3 key2;
    // Flight time is straight-line distance divided by this, so 5 units at speed 10 take 0.5
    // seconds. A value of zero or below makes items land at once.
    float speed = 10;
    float scaleDuration = 0.3f;
    Ease::Type scaleEasing = Ease::Type::SineInOut;
};

}  // namespace Brightwell::HarborFalcon
