#pragma once

#include "engine/core/Component.h"

namespace Brightwell::HarborFalcon {

// Developer aid for tuning the player's steps: where a step of `speed` at `angle` degrees
// (0 along +y, clockwise) from (startX, startY) ends. The game never uses it.
class MovementCalculator final : public engine::Component {
public:
    float startX = 0.0f;
    float startY = 0.0f;
    float speed = 0.0f;
    float angle = 0.0f;
    float resultX = 0.0f;
    float resultY = 0.0f;

    // Stores the end point in resultX and resultY and logs it as "x : y".
    void Button();

    template <class V>
    void Fields(V& v) {
        v("startX", startX);
        v("startY", startY);
        v("speed", speed);
        v("angle", angle);
        v("resultX", resultX);
        v("resultY", resultY);
    }
};

}  // namespace Brightwell::HarborFalcon
