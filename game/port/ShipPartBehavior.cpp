/*
 * Copies an option's hull flag, fish count and fishing time onto the component, replacing all
 * three together; both Init overloads end in the same assignments.
 */
#include "game/port/ShipPartBehavior.h"

#include "game/port/ShipPartData.h"

namespace Brightwell::HarborFalcon {

void ShipPartBehavior::Init(const ShipPartData& data) { Init(data.isShip, data.fishesCount, data.fishingTime); }

void ShipPartBehavior::Init(bool isShipBodyValue, std::int32_t fishCountValue, float fishingTimeValue) {
    isShipBody = isShipBodyValue;
    fishCount = fishCountValue;
    fishingTime = fishingTimeValue;
}

}  // namespace Brightwell::HarborFalcon
