/*
 * Turns a heading and a length into an end point: from (1, 1), speed 2 at 90 degrees gives about
 * (3, 1).
 */
#include "game/characters/MovementCalculator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

void MovementCalculator::Button() {
    const float radians = angle * engine::kDeg2Rad;
    resultX = startX + std::sin(radians) * speed;
    resultY = startY + std::cos(radians) * speed;
    engine::Log::InfoF("{} : {}", resultX, resultY);
}

}  // namespace Brightwell::HarborFalcon
