#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolCache.h"
#include "framework/pool/PoolGeneric.h"
#include "framework/pool/PoolPrefab.h"
#include "framework/pool/PoolSettings.h"

namespace Brightwell {

// The registry of named pools; one component in the game scene. It makes the authored pools
// when the game controller initialises it and takes pools added at run time by name. Pools
// it holds live as long as it does.
class PoolManager final : public engine::Component {
public:
    // Becomes the instance (unless one exists), registers the authored pools by name and
    // initialises them in list order.
    void Initialise();

    static bool PoolExists(std::string_view name);
    // Finds a manager in the loaded scenes when there is no instance yet (without initialising
    // it). Null for an unknown name.
    static Pool* GetPoolByName(std::string_view name);
    // Null when missing or not a typed pool of T.
    template <class T>
    static PoolGeneric<T>* GetGenericPool(std::string_view name) {
        return dynamic_cast<PoolGeneric<T>*>(GetPoolByName(name));
    }
    // Makes, registers and initialises a pool; for a name already registered, logs and returns
    // the registered pool. Null when there is no manager at all.
    static Pool* AddPool(const PoolSettings& settings);
    // The same for a typed pool, so that GetGenericPool finds it; null when the name is taken
    // by a pool of another kind.
    template <class T>
    static PoolGeneric<T>* AddGenericPool(const PoolSettings& settings) {
        PoolManager* manager = FindInstance();
        if (!manager) return nullptr;
        if (Pool* existing = manager->Registered(settings.name)) {
            LogDuplicate(settings.name);
            return dynamic_cast<PoolGeneric<T>*>(existing);
        }
        auto pool = std::make_unique<PoolGeneric<T>>(settings);
        PoolGeneric<T>* raw = pool.get();
        manager->Register(std::move(pool));
        return raw;
    }

    // Every pool instance comes through here: raises the counter, then instantiates the
    // template below the parent (the scene root when none).
    static engine::GameObject* SpawnObject(const PoolPrefab& prefab, engine::Transform* parent);
    static int SpawnedObjectsAmount() { return spawnedObjectAmount; }
    static engine::Transform* ObjectsContainerTransform() { return nullptr; }

    // Level teardown: every object of every pool comes back under its container, inactive.
    static void Unload();
    // After a level load: every registered pool forgets its destroyed instances.
    static void RemoveAllNullObjects();

    bool IsAllPrefabsAssignedAtPool(int index);
    void RecalculateWeightsAtPool(int index);

    static PoolManager* Instance() { return instance.Get(); }
    bool IsInited() const { return isInited; }
    // The authored pool descriptions (before Initialise) and the live pools.
    std::vector<PoolSettings>& AuthoredPools() { return authoredPools; }
    const std::vector<std::unique_ptr<Pool>>& PoolsList();
    const PoolManagerCache& Cache() const { return cache; }

    // Tests: forget the instance and restart the name counter.
    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("objectsContainer", objectsContainer);
        v("poolsList", authoredPools);
    }

private:
    static PoolManager* FindInstance();
    static void LogDuplicate(const std::string& name);
    void BuildAuthoredPools();
    Pool* Registered(std::string_view name) const;
    void Register(std::unique_ptr<Pool> pool);

    static engine::Ref<PoolManager> instance;
    static int spawnedObjectAmount;

    engine::Ref<engine::Transform> objectsContainer;  // authored, unused
    std::vector<PoolSettings> authoredPools;
    std::vector<std::unique_ptr<Pool>> poolsList;
    std::unordered_map<std::string, Pool*> poolsDictionary;
    bool authoredBuilt = false;
    bool isInited = false;
    PoolManagerCache cache;
    std::string currentCacheId;
};

}  // namespace Brightwell
