#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Brightwell::HarborFalcon {

class ShipPartData;

// A hull or a part of a ship, with what it brings to the hold and to the time at sea. Every
// install path copies the option's values over the authored ones.
class ShipPartBehavior : public engine::Component {
public:
    bool isShipBody = false;
    std::int32_t fishCount = 0;  // the fish a part adds, or a hull's base count
    float fishingTime = 0;       // read only by the hull's GetFishingTime

    void Init(const ShipPartData& data);
    void Init(bool isShipBodyValue, std::int32_t fishCountValue, float fishingTimeValue);

    bool IsShipBody() const { return isShipBody; }
    std::int32_t FishCount() const { return fishCount; }
    float FishingTime() const { return fishingTime; }

    template <class V>
    void Fields(V& v) {
        v("isShipBody", isShipBody);
        v("fishCount", fishCount);
        v("fishingTime", fishingTime);
    }
};

}  // namespace Brightwell::HarborFalcon
