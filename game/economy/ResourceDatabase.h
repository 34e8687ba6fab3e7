#pragma once

#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/economy/ResourceData.h"

namespace Brightwell::HarborFalcon {

// Every item type of the game. The order matters: lookups take the first record of a type.
class ResourceDatabase : public engine::DataAsset {
public:
    std::vector<ResourceData>& Resources() { return resources; }
    const std::vector<ResourceData>& Resources() const { return resources; }

    template <class V>
    void Fields(V& v) {
        v("resources", resources);
    }

    std::vector<ResourceData> resources;
};

}  // namespace Brightwell::HarborFalcon
