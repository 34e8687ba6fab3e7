#pragma once

#include <cstdint>

#include "game/progression/AbstractPlayerUpgrade.h"
#include "game/progression/AbstractPlayerUpgradeStage.h"

namespace Brightwell::HarborFalcon {

// A carrying-capacity stage: `value` is the number of extra rows on the carried stack (read
// as a whole number), `shiftMultiplier` the stack's sway factor at that height.
class PlayerCapacityStage : public AbstractPlayerUpgradeStage {
public:
    // A taller stack sways more; the carried stack's own default until a stage says otherwise.
    float shiftMultiplier = 0.1f;

    // `value` truncated toward zero (2.9 gives 2); 0 for a value that is no number, and kept
    // within +-1,000,000 so bad data cannot overflow.
    std::int32_t PileHeight() const;
    float ShiftMultiplier() const { return shiftMultiplier; }

    template <class V>
    void Fields(V& v) {
        AbstractPlayerUpgradeStage::Fields(v);
        v("shiftMultiplier", shiftMultiplier);
    }
};

// The player's carrying capacity (UpgradeType PlayerCapacity). The player reads the current
// stage when it starts and after every purchase.
class PlayerCapacityUpgrade : public AbstractPlayerUpgrade<PlayerCapacityStage> {
public:
    using PlayerCapacityStage = HarborFalcon::PlayerCapacityStage;

    void Initialise() override {}

    // The current stage's values; 0 and the default sway without a stage.
    std::int32_t PileHeight() const;
    float ShiftMultiplier() const;
};

}  // namespace Brightwell::HarborFalcon
