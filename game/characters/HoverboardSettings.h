#pragma once

#include <cstdint>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"

namespace Brightwell::HarborFalcon {

// The hoverboard ride and its pickup in the port: how long a ride lasts, how much faster the
// player runs on the board, and how often the pickup is offered.
class HoverboardSettings final : public engine::DataAsset {
public:
    std::int32_t hoverboardDuration = 180;  // seconds of a ride
    engine::TemplateRef hoverboardPrefab;   // the board under the player
    float speedMultiplier = 1.5f;           // on the player's target speed while riding
    float waitBeforeRVInterval = 5.0f;      // between checks while offers may not show
    float spawnChance = 0.5f;               // per ask, 0..1
    float waitBeforeAskAgainInterval = 30.0f;
    engine::TemplateRef rvObject;        // the pickup in the port
    float rewardActiveDuration = 30.0f;  // a shown pickup hides after this long

    template <class V>
    void Fields(V& v) {
        v("hoverboardDuration", hoverboardDuration);
        v("hoverboardPrefab", hoverboardPrefab);
        v("speedMultiplier", speedMultiplier);
        v("waitBeforeRVInterval", waitBeforeRVInterval);
        v("spawnChance", spawnChance);
        v("waitBeforeAskAgainInterval", waitBeforeAskAgainInterval);
        v("rvObject", rvObject);
        v("rewardActiveDuration", rewardActiveDuration);
    }
};

}  // namespace Brightwell::HarborFalcon
