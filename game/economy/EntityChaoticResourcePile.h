#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/economy/ChaoticPilePositionsData.h"
#include "game/economy/EntityStorageBehavior.h"

namespace Brightwell::HarborFalcon {

// A carried stack whose slots are hand-placed positions (a tray, a box's contents).
class EntityChaoticResourcePile : public EntityStorageBehavior {
public:
    template <class V>
    void Fields(V& v) {
        EntityStorageBehavior::Fields(v);
        v("positionData", positionData);
    }

    engine::AssetRef<ChaoticPilePositionsData> positionData;

protected:
    void CalculateData() override;
};

}  // namespace Brightwell::HarborFalcon
