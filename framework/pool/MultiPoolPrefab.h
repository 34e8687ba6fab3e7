#pragma once

#include <vector>

#include "framework/pool/PoolPrefab.h"

namespace Brightwell {

// One template of a multi-template pool with its share of the draws in percent.
struct MultiPoolPrefab {
    PoolPrefab prefab;
    int weight = 0;
    bool isWeightLocked = false;  // kept when the weights are redistributed

    MultiPoolPrefab() = default;
    MultiPoolPrefab(PoolPrefab p, int w, bool locked = false)
        : prefab(std::move(p)), weight(w), isWeightLocked(locked) {}

    template <class V>
    void Fields(V& v) {
        v("prefab", prefab.templateRef);
        v("prefabObject", prefab.object);
        v("weight", weight);
        v("isWeightLocked", isWeightLocked);
    }

    // Keeps the locked weights and shares 100 minus their sum among the unlocked entries in
    // integer steps, the first (remainder mod count) unlocked ones getting one more.
    static void RecalculateWeights(std::vector<MultiPoolPrefab>& list);
};

}  // namespace Brightwell
