/*
 * Keeps instances of one or several templates and hands out those not in use. A request goes
 * through HandOutSingle or HandOutMulti, which initialise the pool on first use, look for a free
 * instance, set it up from the settings and, when none is free and growth is allowed, add one.
 * Nothing is checked out: an instance counts as taken while it is active, so switching it off
 * returns it. Single pools use pooledObjects; multi pools use multiPooledObjects, with one list
 * per template in template order.
 */
#include "framework/pool/Pool.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/pool/PoolManager.h"

namespace Brightwell {

using engine::GameObject;
using engine::Ref;

namespace {

// Replacements for destroyed instances carry this infix as well, so the other one marks just the
// instances added when a request found none free.
constexpr std::string_view kInitInfix = " ";
constexpr std::string_view kGrowInfix = " e";

}  // namespace

// isRuntimeCreated depends on the moment of construction: it is true when the manager has no pool
// of that name yet.
Pool::Pool(const PoolSettings& settings)
    : name(settings.name),
      type(settings.type),
      singlePoolPrefab(settings.singlePoolPrefab),
      multiPoolPrefabsList(settings.multiPoolPrefabsList),
      size(settings.size),
      autoSizeIncrement(settings.autoSizeIncrement),
      objectsContainer(settings.objectsContainer),
      isRuntimeCreated(!PoolManager::PoolExists(settings.name)) {}

// An object waiting to be destroyed can still be reached through its reference, so it is counted
// as dead here and not handed out.
bool Pool::IsAlive(const Ref<GameObject>& instance) {
    GameObject* g = instance.Get();
    return g && !g->IsDestroyPending();
}

// Covers both kinds of storage, so callers need not look at the type. The callback runs inside the
// loops over the lists and must not add or remove entries.
template <class F>
void Pool::ForEachInstance(F&& f) {
    for (const Ref<GameObject>& r : pooledObjects)
        if (IsAlive(r)) f(r.Get());
    for (const auto& list : multiPooledObjects)
        for (const Ref<GameObject>& r : list)
            if (IsAlive(r)) f(r.Get());
}

// --- Initialisation ---------------------------------------------------------------------

void Pool::Initialize() {
    if (inited) return;
    if (type == PoolType::Single) InitializeSingle();
    else InitializeMulti();
}

void Pool::InitializeSingle() {
    pooledObjects.clear();
    if (!singlePoolPrefab) {
        engine::Log::ErrorF("[PoolManager] There's no attached prefab at pool: \"{}\"", name);
        // inited stays false here, so each later request tries again and logs again.
        return;
    }
    for (int i = 0; i < size; ++i) AddSingleInstance(kInitInfix);
    inited = true;
}

void Pool::InitializeMulti() {
    multiPooledObjects.clear();
    for (size_t k = 0; k < multiPoolPrefabsList.size(); ++k) {
        // Added before the template check, so that list k still belongs to template k when an
        // earlier template is missing.
        multiPooledObjects.emplace_back();
        const PoolPrefab& prefab = multiPoolPrefabsList[k].prefab;
        if (!prefab) {
            engine::Log::ErrorF("[PoolManager] There's not attached prefab at pool: \"{}\"", name);
            continue;
        }
        for (int i = 0; i < size; ++i) {
            GameObject* g = MakeInstance(prefab, kInitInfix);
            if (!g) break;
            multiPooledObjects[k].emplace_back(g);
            InitGenericMultiObject(static_cast<int>(k), g);
        }
        // One assigned template is enough. If all are missing, the pool stays uninitialised and
        // the next request tries again.
        inited = true;
    }
}

// Leaves the new instance switched off, which marks it as free. Putting it into a list and calling
// the matching hook is up to the caller.
GameObject* Pool::MakeInstance(const PoolPrefab& prefab, std::string_view infix) {
    GameObject* g = PoolManager::SpawnObject(prefab, objectsContainer.Get());
    if (!g) return nullptr;
    // A scene-wide counter keeps every pooled instance's name distinct.
    g->SetName(fmt::format("{}{}{}", g->Name(), infix, PoolManager::SpawnedObjectsAmount()));
    g->SetActive(false);
    return g;
}

GameObject* Pool::AddSingleInstance(std::string_view infix) {
    GameObject* g = MakeInstance(singlePoolPrefab, infix);
    if (!g) return nullptr;
    // Listed before the hook runs, so during the hook the instance is already the last entry.
    pooledObjects.emplace_back(g);
    InitGenericSingleObject(g);
    return g;
}

// The count is a target total, not a number to add: with 3 entries and a count of 5, two are made.
// Destroyed entries still count. A failed spawn must end the loop, since the size would then never
// reach the target.
void Pool::CreatePoolObjects(int count) {
    if (type != PoolType::Single || !singlePoolPrefab) return;
    while (static_cast<int>(pooledObjects.size()) < count)
        if (!AddSingleInstance(kInitInfix)) return;
}

// --- Handing out ------------------------------------------------------------------------

void Pool::SetUp(GameObject* instance, const PooledObjectSettings& s) {
    engine::Transform* t = instance->GetTransform();
    // The parent comes first because the local position and scale set below are relative to it.
    if (s.ApplyParrent()) t->SetParent(s.Parrent(), true);
    if (s.ApplyPosition()) t->SetPosition(s.Position());
    if (s.ApplyLocalPosition()) t->SetLocalPosition(s.LocalPosition());
    if (s.ApplyEulerRotation()) t->SetEulerAngles(s.EulerRotation());
    if (s.ApplyLocalScale()) t->SetLocalScale(s.LocalScale());
    // Switched on last, so code that runs on enabling sees the final placement. If the settings
    // leave it off, it still counts as free and a later request can get it again.
    instance->SetActive(s.Activate());
}

int Pool::HandOutSingle(const PooledObjectSettings& settings) {
    if (!inited) InitializeSingle();
    for (size_t i = 0; i < pooledObjects.size(); ++i) {
        if (!IsAlive(pooledObjects[i])) {
            // A destroyed entry is refilled in its own slot, so the indexes of the other instances
            // do not change.
            GameObject* replacement = MakeInstance(singlePoolPrefab, kInitInfix);
            if (!replacement) continue;
            pooledObjects[i] = replacement;
            OnSingleObjectReplaced(i, replacement);
        }
        GameObject* g = pooledObjects[i].Get();
        // The two tests differ under an inactive parent: an instance that is itself switched on is
        // in use by ActiveSelf but free by ActiveInHierarchy.
        const bool inUse = settings.UseActiveOnHierarchy() ? g->ActiveInHierarchy() : g->ActiveSelf();
        if (inUse) continue;
        SetUp(g, settings);
        return static_cast<int>(i);
    }
    if (!autoSizeIncrement || !singlePoolPrefab) return -1;
    GameObject* g = AddSingleInstance(kGrowInfix);
    if (!g) return -1;
    SetUp(g, settings);
    return static_cast<int>(pooledObjects.size()) - 1;
}

// Picks the first template whose running weight sum reaches the drawn number: with weights 50, 30
// and 20, a draw of 50 gives template 0, 51 gives 1 and 81 gives 2.
int Pool::DrawTemplateIndex() {
    const int r = randomSource ? randomSource() : engine::Random::Range(1, 101);
    int sum = 0;
    for (size_t k = 0; k < multiPoolPrefabsList.size(); ++k) {
        sum += multiPoolPrefabsList[k].weight;
        if (sum >= r) return static_cast<int>(k);
    }
    // Reached when the weights add up to less than the draw, such as 40 and 40 with a draw of 90;
    // the first template then serves the request.
    engine::Log::ErrorF("[Pool Manager] Random value({}) is out of weights sum range at pool: \"{}\"", r, name);
    return 0;
}

// A negative templateIndex asks for a draw by weight. On success the two outputs locate the
// instance in multiPooledObjects; on failure they are left as they were.
bool Pool::HandOutMulti(int templateIndex, const PooledObjectSettings& settings, int& outTemplate, int& outIndex) {
    if (!inited) InitializeMulti();
    if (multiPoolPrefabsList.empty()) return false;
    // A cleared pool has lost its per-template lists; they come back empty and refill on demand.
    if (multiPooledObjects.size() < multiPoolPrefabsList.size()) multiPooledObjects.resize(multiPoolPrefabsList.size());

    const int k = templateIndex < 0 ? DrawTemplateIndex() : templateIndex;
    if (k >= static_cast<int>(multiPoolPrefabsList.size())) {
        engine::Log::ErrorF("[Pool Manager] There's no prefab with index {} at pool: \"{}\"", k, name);
        return false;
    }
    auto& list = multiPooledObjects[static_cast<size_t>(k)];
    for (size_t i = 0; i < list.size(); ++i) {
        // Destroyed instances are skipped, never replaced, in multi-template pools.
        if (!IsAlive(list[i])) continue;
        GameObject* g = list[i].Get();
        const bool inUse = settings.UseActiveOnHierarchy() ? g->ActiveInHierarchy() : g->ActiveSelf();
        if (inUse) continue;
        SetUp(g, settings);
        outTemplate = k;
        outIndex = static_cast<int>(i);
        return true;
    }
    // Other templates are not tried: with growth off, the request fails even if one of them has a
    // free instance.
    if (!autoSizeIncrement) return false;
    GameObject* g = MakeInstance(multiPoolPrefabsList[static_cast<size_t>(k)].prefab, kGrowInfix);
    if (!g) return false;
    list.emplace_back(g);
    InitGenericMultiObject(k, g);
    SetUp(g, settings);
    outTemplate = k;
    outIndex = static_cast<int>(list.size()) - 1;
    return true;
}

GameObject* Pool::GetPooledObject(const PooledObjectSettings& settings) {
    if (type == PoolType::Single) {
        const int i = HandOutSingle(settings);
        return i < 0 ? nullptr : pooledObjects[static_cast<size_t>(i)].Get();
    }
    int k = 0, i = 0;
    if (!HandOutMulti(-1, settings, k, i)) return nullptr;
    return multiPooledObjects[static_cast<size_t>(k)][static_cast<size_t>(i)].Get();
}

GameObject* Pool::GetMultiPooledObjectByIndex(int index, const PooledObjectSettings& settings) {
    // A negative index is refused here because HandOutMulti would take it as a request for a draw.
    if (type != PoolType::Multi || index < 0) return nullptr;
    int k = 0, i = 0;
    if (!HandOutMulti(index, settings, k, i)) return nullptr;
    return multiPooledObjects[static_cast<size_t>(k)][static_cast<size_t>(i)].Get();
}

GameObject* Pool::GetPooledObject(bool checkActiveSelf, bool activate, bool setPosition, engine::Vector3 position) {
    // The setting asks for the hierarchy test, the opposite of checkActiveSelf, hence the
    // negation.
    PooledObjectSettings settings(activate, !checkActiveSelf);
    if (setPosition) settings.SetPosition(position);
    return GetPooledObject(settings);
}

GameObject* Pool::GetPooledObject(bool activate) { return GetPooledObject(true, activate, false, {}); }
GameObject* Pool::GetPooledObject(engine::Vector3 position, bool activate) {
    return GetPooledObject(true, activate, true, position);
}
GameObject* Pool::GetHierarchyPooledObject(bool activate) { return GetPooledObject(false, activate, false, {}); }
GameObject* Pool::GetHierarchyPooledObject(engine::Vector3 position, bool activate) {
    return GetPooledObject(false, activate, true, position);
}

// --- Returning and clearing -------------------------------------------------------------

void Pool::ResetParrents() {
    engine::Transform* container = objectsContainer.Get();
    ForEachInstance([container](GameObject* g) { g->GetTransform()->SetParent(container, true); });
}

void Pool::ReturnToPoolEverything(bool resetParent) {
    engine::Transform* container = objectsContainer.Get();
    ForEachInstance([&](GameObject* g) {
        if (resetParent) g->GetTransform()->SetParent(container, true);
        // Switching off is the whole return; the instance keeps its place in the list.
        g->SetActive(false);
    });
}

void Pool::Clear() {
    ForEachInstance([](GameObject* g) {
        if (engine::World* w = g->GetWorld()) w->Destroy(g);
    });
    // inited keeps its value, so a pool that was filled before is not refilled to its size; new
    // instances then come one at a time, and only with autoSizeIncrement.
    pooledObjects.clear();
    multiPooledObjects.clear();
    OnPoolCleared();
}

void Pool::DeleteAllNullRefsInSpawnedObjects() {
    // Backwards, so an erase shifts just the entries already checked. Testing before the decrement
    // takes effect lets the unsigned index end at 0.
    for (size_t i = pooledObjects.size(); i-- > 0;) {
        if (IsAlive(pooledObjects[i])) continue;
        engine::Log::Info("Found null ref in pool: " + name);
        pooledObjects.erase(pooledObjects.begin() + static_cast<std::ptrdiff_t>(i));
        // By now index i names the entry that followed, so the hook has to read it as the old
        // position.
        OnSingleObjectRemoved(i);
    }
}

// --- Templates --------------------------------------------------------------------------

bool Pool::IsAllPrefabsAssigned() const {
    if (type == PoolType::Single) return singlePoolPrefab.IsSet();
    // Without this an empty list would pass the loop and count as fully assigned.
    if (multiPoolPrefabsList.empty()) return false;
    for (const MultiPoolPrefab& p : multiPoolPrefabsList)
        if (!p.prefab) return false;
    return true;
}

// The result points into the list, so it must not be kept across a change that resizes or replaces
// the list.
Pool::MultiPoolPrefab* Pool::MultiPoolPrefabByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(multiPoolPrefabsList.size())) return nullptr;
    return &multiPoolPrefabsList[static_cast<size_t>(index)];
}

}  // namespace Brightwell
