#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "game/economy/ChaoticPilePositionsData.h"

namespace Brightwell::HarborFalcon {

// Developer aid for authoring a chaotic pile's slots: the local poses of hand-placed objects
// are written into the pile's positions data.
class PilePositionsTester final : public engine::Component {
public:
    engine::AssetRef<ChaoticPilePositionsData> data;
    std::vector<engine::Ref<engine::Transform>> objects;

    // Nothing to spawn: the objects are placed by hand.
    void Spawn() {}
    // The data's positions = the local pose of each object, in order (gone ones skipped).
    void Save();

    template <class V>
    void Fields(V& v) {
        v("data", data);
        v("objects", objects);
    }
};

}  // namespace Brightwell::HarborFalcon
