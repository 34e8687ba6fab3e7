#pragma once

#include <cstdint>

#include "engine/reflect/AssetRef.h"
#include "game/progression/MultiUpgradeData.h"

namespace Brightwell::HarborFalcon {

// One option of a boat stage: a new hull, or a part mounted on the hull there is. The template
// is built when the option is tried or installed, and when the ship is rebuilt from its save.
class ShipPartData : public MultiUpgradeData {
public:
    bool isShip = false;           // a hull rather than a part
    float fishingTime = 0;         // a hull's time at sea, or what a part takes off it
    std::int32_t fishesCount = 0;  // a hull's base hold, or the fish a part adds
    std::int32_t expAmount = 0;    // experience for taking this option (new progression rule)
    engine::TemplateRef prefub;

    bool IsShip() const { return isShip; }
    float FishingTime() const { return fishingTime; }
    std::int32_t FishesCount() const { return fishesCount; }
    std::int32_t ExpAmount() const { return expAmount; }
    const engine::TemplateRef& Prefub() const { return prefub; }

    template <class V>
    void Fields(V& v) {
        MultiUpgradeData::Fields(v);
        v("isShip", isShip);
        v("fishingTime", fishingTime);
        v("fishesCount", fishesCount);
        v("expAmount", expAmount);
        v("prefub", prefub);
    }
};

}  // namespace Brightwell::HarborFalcon
