#pragma once

// Where a thumb leans to steer the fishing float onto a fish: hard while far, gently when
// close, not at all once the float is over it (the stick's direction is the world's x and z
// seen from the fishing camera, which looks along +z).
#include "engine/core/Math.h"

namespace test_support {

inline engine::Vector2 FloatThumb(engine::Vector2 thumb, engine::Vector3 floatAt, engine::Vector3 fishAt) {
    const engine::Vector2 to{fishAt.x - floatAt.x, fishAt.z - floatAt.z};
    const float distance = to.Magnitude();
    if (distance <= 0.4f) return thumb;
    const float lean = distance > 2.0f ? 120.0f : 40.0f;
    return thumb + to * (lean / distance);
}

}  // namespace test_support
