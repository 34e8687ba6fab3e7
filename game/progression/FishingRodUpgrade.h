#pragma once

#include <cstdint>

#include "engine/reflect/AssetRef.h"
#include "game/progression/AbstractPlayerUpgrade.h"
#include "game/progression/AbstractPlayerUpgradeStage.h"

namespace Brightwell::HarborFalcon {

// A fishing-rod stage: the rod held while fishing, the model on the rod place, how long a
// fish must stay under the float, and (its value, truncated) the hooks a trip starts with.
class FishingRodStage : public AbstractPlayerUpgradeStage {
public:
    engine::TemplateRef prefab;
    engine::TemplateRef visualsPrefab;
    float fishCatchingDuration = 1.5f;

    const engine::TemplateRef& Prefab() const { return prefab; }
    const engine::TemplateRef& VisualsPrefab() const { return visualsPrefab; }
    float FishCatchingDuration() const { return fishCatchingDuration; }
    std::int32_t HooksAmount() const { return static_cast<std::int32_t>(value); }

    template <class V>
    void Fields(V& v) {
        AbstractPlayerUpgradeStage::Fields(v);
        v("prefab", prefab);
        v("visualsPrefab", visualsPrefab);
        v("fishCatchingDuration", fishCatchingDuration);
    }
};

// The player's fishing rod (UpgradeType PlayerFishing), bought in the player-upgrade window.
class FishingRodUpgrade : public AbstractPlayerUpgrade<FishingRodStage> {
public:
    void Initialise() override {}
    // The current stage, or null.
    const FishingRodStage* Stage() const { return const_cast<FishingRodUpgrade*>(this)->GetCurrentStage(); }
};

}  // namespace Brightwell::HarborFalcon
