#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/pool/MultiPoolPrefab.h"
#include "framework/pool/PoolPrefab.h"
#include "framework/pool/PoolType.h"

namespace Brightwell {

class Pool;

// Describes a pool to create; authored in the pool manager's list or built in code with the
// fluent setters.
struct PoolSettings {
    std::string name;
    PoolType type = PoolType::Single;
    PoolPrefab singlePoolPrefab;
    std::vector<MultiPoolPrefab> multiPoolPrefabsList;
    int size = 10;                                    // instances made at initialisation, per template
    bool autoSizeIncrement = true;                    // may grow on demand
    engine::Ref<engine::Transform> objectsContainer;  // none: the scene root

    PoolSettings() = default;
    // A single-template pool.
    PoolSettings(std::string name, PoolPrefab prefab, int size, bool autoSizeIncrement,
                 engine::Transform* objectsContainer = nullptr);
    // A multi-template pool.
    PoolSettings(std::string name, std::vector<MultiPoolPrefab> prefabs, int size, bool autoSizeIncrement,
                 engine::Transform* objectsContainer = nullptr);
    // The settings of an existing pool (with a copy of its template list).
    explicit PoolSettings(const Pool& pool);

    PoolSettings& SetName(std::string value);
    PoolSettings& SetType(PoolType value);
    PoolSettings& SetSinglePrefab(PoolPrefab value);
    PoolSettings& SetMultiPrefabsList(std::vector<MultiPoolPrefab> value);
    PoolSettings& SetSize(int value);
    PoolSettings& SetAutoSizeIncrement(bool value);
    PoolSettings& SetObjectsContainer(engine::Transform* value);
    // Empty name, single, no template, no template list, size 10, growth on, no container.
    PoolSettings& Reset();
    PoolSettings& RecalculateWeights();

    // Data: "singlePoolPrefab" names a template file, "singlePoolObject" a template object in
    // the same scene file (one or the other).
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("singlePoolPrefab", singlePoolPrefab.templateRef);
        v("singlePoolObject", singlePoolPrefab.object);
        v("multiPoolPrefabsList", multiPoolPrefabsList);
        v("size", size);
        v("autoSizeIncrement", autoSizeIncrement);
        v("objectsContainer", objectsContainer);
    }
};

}  // namespace Brightwell
