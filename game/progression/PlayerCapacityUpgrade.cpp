/*
 * Turns the current capacity stage into a whole number of extra rows and a sway factor, with
 * fallbacks when there is no stage.
 */
#include "game/progression/PlayerCapacityUpgrade.h"

#include <cmath>

namespace Brightwell::HarborFalcon {

namespace {
constexpr float kMaxRows = 1'000'000.0f;
}

std::int32_t PlayerCapacityStage::PileHeight() const {
    // Infinity gives 0 too, not the limit.
    if (!std::isfinite(value)) return 0;
    // Clamped before the cast, because converting a float outside the integer's range is
    // undefined: 2,500,000 becomes 1,000,000.
    const float v = value > kMaxRows ? kMaxRows : (value < -kMaxRows ? -kMaxRows : value);
    return static_cast<std::int32_t>(std::trunc(v));
}

std::int32_t PlayerCapacityUpgrade::PileHeight() const {
    const auto* stage = static_cast<const PlayerCapacityStage*>(CurrentStage());
    return stage ? stage->PileHeight() : 0;
}

float PlayerCapacityUpgrade::ShiftMultiplier() const {
    const auto* stage = static_cast<const PlayerCapacityStage*>(CurrentStage());
    // A temporary stage supplies the default, so 0.1 is written in one place only.
    return stage ? stage->ShiftMultiplier() : PlayerCapacityStage{}.shiftMultiplier;
}

}  // namespace Brightwell::HarborFalcon
