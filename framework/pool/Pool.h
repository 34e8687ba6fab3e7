#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/pool/MultiPoolPrefab.h"
#include "framework/pool/PoolPrefab.h"
#include "framework/pool/PoolSettings.h"
#include "framework/pool/PoolType.h"
#include "framework/pool/PooledObjectSettings.h"

namespace Brightwell {

// A named pool of pre-made instances of one template, or of several templates chosen by
// weight. Handing out activates the first free (inactive) instance, growing the pool by one
// when allowed; giving back is just deactivating. The pool owns its instances: they live in
// the scene under the container until Clear destroys them.
class Pool {
public:
    using PoolType = Brightwell::PoolType;
    using MultiPoolPrefab = Brightwell::MultiPoolPrefab;

    // Copies the settings; makes no instance yet.
    explicit Pool(const PoolSettings& settings);
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& Name() const { return name; }
    PoolType Type() const { return type; }
    const PoolPrefab& SinglePoolPrefab() const { return singlePoolPrefab; }
    const std::vector<MultiPoolPrefab>& MultiPoolPrefabsList() const { return multiPoolPrefabsList; }
    int MultiPoolPrefabsAmount() const { return static_cast<int>(multiPoolPrefabsList.size()); }
    int Size() const { return size; }
    bool AutoSizeIncrement() const { return autoSizeIncrement; }
    engine::Transform* ObjectsContainer() const { return objectsContainer.Get(); }
    bool IsRuntimeCreated() const { return isRuntimeCreated; }
    bool Inited() const { return inited; }
    const std::vector<engine::Ref<engine::GameObject>>& PooledObjects() const { return pooledObjects; }
    const std::vector<std::vector<engine::Ref<engine::GameObject>>>& MultiPooledObjects() const {
        return multiPooledObjects;
    }

    // Makes `size` instances per template; nothing once inited.
    void Initialize();

    // Hand out a free instance (null when none is free and the pool may not grow). The plain
    // forms treat an instance as in use while it is active itself; the hierarchy forms while
    // it is active in the hierarchy.
    engine::GameObject* GetPooledObject(bool activate = true);
    engine::GameObject* GetPooledObject(engine::Vector3 position, bool activate = true);
    engine::GameObject* GetHierarchyPooledObject(bool activate = true);
    engine::GameObject* GetHierarchyPooledObject(engine::Vector3 position, bool activate = true);
    engine::GameObject* GetPooledObject(const PooledObjectSettings& settings);
    engine::GameObject* GetPooledObject(bool checkActiveSelf, bool activate, bool setPosition,
                                        engine::Vector3 position);
    // One instance of the given template of a multi-template pool.
    engine::GameObject* GetMultiPooledObjectByIndex(int index, const PooledObjectSettings& settings);

    // Grows a single-template pool to `count` instances.
    void CreatePoolObjects(int count);
    // Every instance back under the container.
    void ResetParrents();
    // Every instance deactivated; with resetParent also moved back under the container
    // (world pose kept).
    void ReturnToPoolEverything(bool resetParent = false);
    // Destroys every instance and empties the lists; the pool stays inited.
    void Clear();
    // Forgets destroyed instances of a single-template pool, logging each.
    void DeleteAllNullRefsInSpawnedObjects();

    bool IsAllPrefabsAssigned() const;
    void RecalculateWeights() { MultiPoolPrefab::RecalculateWeights(multiPoolPrefabsList); }
    // Null for an index out of range.
    MultiPoolPrefab* MultiPoolPrefabByIndex(int index);

    // The weighted draw of a multi-template pool: an integer from 1 to 100. The engine's shared
    // random stream by default; tests put their own numbers in.
    void SetRandomSource(std::function<int()> drawOneToHundred) { randomSource = std::move(drawOneToHundred); }

protected:
    // Called for every new instance, after it was deactivated and appended.
    virtual void InitGenericSingleObject(engine::GameObject* instance) { (void)instance; }
    virtual void InitGenericMultiObject(int templateIndex, engine::GameObject* instance) {
        (void)templateIndex;
        (void)instance;
    }
    virtual void OnPoolCleared() {}
    // A destroyed instance of a single-template pool was replaced in its slot by `replacement`.
    // By default the new instance is announced like any other; typed pools put its component
    // into the same slot instead, so that their lists stay parallel.
    virtual void OnSingleObjectReplaced(size_t index, engine::GameObject* replacement) {
        (void)index;
        InitGenericSingleObject(replacement);
    }
    // A destroyed instance was removed from slot `index` of the single-template list.
    virtual void OnSingleObjectRemoved(size_t index) { (void)index; }

    // The hand-out algorithms; the index of the chosen instance or -1.
    int HandOutSingle(const PooledObjectSettings& settings);
    // templateIndex < 0 draws by weight. True with the template and instance index.
    bool HandOutMulti(int templateIndex, const PooledObjectSettings& settings, int& outTemplate, int& outIndex);
    // A new instance appended to the single list (announced); null when the template is unusable.
    engine::GameObject* AddSingleInstance(std::string_view infix);
    // A new, deactivated, renamed instance of a template; not appended.
    engine::GameObject* MakeInstance(const PoolPrefab& prefab, std::string_view infix);
    static void SetUp(engine::GameObject* instance, const PooledObjectSettings& settings);
    // Not destroyed and not about to be.
    static bool IsAlive(const engine::Ref<engine::GameObject>& instance);

    std::string name;
    PoolType type = PoolType::Single;
    PoolPrefab singlePoolPrefab;
    std::vector<MultiPoolPrefab> multiPoolPrefabsList;
    int size = 10;
    bool autoSizeIncrement = true;
    engine::Ref<engine::Transform> objectsContainer;
    bool isRuntimeCreated = false;  // the name was not registered with the manager when made
    bool inited = false;
    std::vector<engine::Ref<engine::GameObject>> pooledObjects;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> multiPooledObjects;

private:
    friend class PoolManager;
    void InitializeSingle();
    void InitializeMulti();
    int DrawTemplateIndex();
    template <class F>
    void ForEachInstance(F&& f);

    std::function<int()> randomSource;
};

}  // namespace Brightwell
