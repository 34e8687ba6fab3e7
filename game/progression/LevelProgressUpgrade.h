#pragma once

#include <cstdint>

#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// A stage of the economy simulator's level table. The per-location resource data and the
// treasure settings join it with the port and reward subsystems.
class LevelProgressStage : public BaseUpgradeStage {
public:
    std::int32_t marketplaceCost = 0;
    std::int32_t foodPlaceCost = 0;

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("marketplaceCost", marketplaceCost);
        v("foodPlaceCost", foodPlaceCost);
    }
};

class LevelProgressUpgrade : public Upgrade<LevelProgressStage> {
public:
    void Initialise() override {}
    // Null for an index outside the list.
    LevelProgressStage* GetStage(std::int32_t stageId) { return TypedStageAt(stageId); }
};

}  // namespace Brightwell::HarborFalcon
