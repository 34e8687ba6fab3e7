#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/DataAsset.h"

namespace Brightwell::HarborFalcon {

// One hand-placed slot of a chaotic pile, in the pile's local space.
struct ResourcePosition {
    engine::Vector3 localPos;
    engine::Quaternion localRotation;

    template <class V>
    void Fields(V& v) {
        v("localPos", localPos);
        v("localRotation", localRotation);
    }
};

// The authored slots of a chaotic pile, in fill order, and the length of a queue's column.
class ChaoticPilePositionsData : public engine::DataAsset {
public:
    float Height() const { return height; }
    const std::vector<ResourcePosition>& ResourcePositions() const { return resourcePositions; }

    // Lowest first, so that the pile fills from the bottom up; equal heights keep their order.
    void SortByHeight() {
        std::stable_sort(resourcePositions.begin(), resourcePositions.end(),
                         [](const ResourcePosition& a, const ResourcePosition& b) {
                             return a.localPos.y < b.localPos.y;
                         });
    }

    template <class V>
    void Fields(V& v) {
        v("height", height);
        v("resourcePositions", resourcePositions);
    }

    float height = 0;
    std::vector<ResourcePosition> resourcePositions;
};

}  // namespace Brightwell::HarborFalcon
