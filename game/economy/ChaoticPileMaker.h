#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "game/economy/ChaoticPilePositionsData.h"

namespace Brightwell::HarborFalcon {

// Developer tool: records a chaotic pile's positions from hand-placed children, and previews
// recorded positions with an item template.
class ChaoticPileMaker final : public engine::Component {
public:
    // The children's local poses, in child order, become the positions.
    void Make();
    // Each child gets a random yaw, no pitch or roll.
    void RandomYRotation();
    // One template instance under the maker per recorded position.
    void Populate();

    template <class V>
    void Fields(V& v) {
        v("data", data);
        v("template", prefab);
    }

    engine::AssetRef<ChaoticPilePositionsData> data;
    engine::TemplateRef prefab;
};

}  // namespace Brightwell::HarborFalcon
