#pragma once

#include <vector>

#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

// A dock's fish and the products made from it, in an order shared by all relations of the
// dock, so that changing the fish can swap the i-th product of one for the i-th of the other.
struct ResourceRelation {
    ResourceType fishResource = ResourceType::None;
    std::vector<ResourceType> connectedRespources;

    template <class V>
    void Fields(V& v) {
        v("fishResource", fishResource);
        v("connectedRespources", connectedRespources);
    }
};

}  // namespace Brightwell::HarborFalcon
