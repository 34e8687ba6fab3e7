#pragma once

// World settings for tests that count fixed steps: 1/64 s is exact in binary, so step times
// add up without rounding and a trigger's frame can be told in advance.
#include "engine/core/World.h"

namespace test_support {

inline engine::WorldSettings ExactFixedSteps() {
    engine::WorldSettings s;
    s.fixedDeltaTime = 1.0f / 64.0f;
    return s;
}

}  // namespace test_support
