/*
 * Hands out instances of templates and takes them back for reuse instead of destroying them. Spawn
 * finds or makes the template's pool, has it reuse an inactive instance or make another, and notes
 * which template the instance came from; Release follows that note back to the pool. The two maps
 * behind this last for the whole process and are emptied by Init, which is registered as the
 * process-state reset.
 */
#include "services/meta/PoolManager.h"

#include <map>

#include <fmt/format.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TemplateData.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

using TemplateKey = const engine::TemplateData*;

// Keyed by the address of the template's data, so refs that share that data share a pool. The Ref
// reads as null once the pool's object is destroyed.
std::map<TemplateKey, engine::Ref<PoolManager>>& Pools() {
    static std::map<TemplateKey, engine::Ref<PoolManager>> pools;
    return pools;
}
std::map<const engine::GameObject*, TemplateKey>& InstanceToPrefab() {
    static std::map<const engine::GameObject*, TemplateKey> instances;
    return instances;
}

// The file name without its folders and last extension: "ui/Coin.v2.prefab" gives "Coin.v2". The
// dot is sought after the folders are cut, so a dot in a folder name does not matter.
std::string TemplateName(const engine::TemplateRef& prefab) {
    const std::string& path = prefab.Path();
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

const bool kStateRegistered = engine::ProcessState::Register("OrielPool", &OrielPool::Init);

}  // namespace

// --- PoolManager ----------------------------------------------------------------------------

void PoolManager::Awake() {
    if (built) return;
    built = true;
    // With preload 5 and capacity 3 this makes 3 instances; with capacity 0 it makes all 5.
    for (std::int32_t i = 0; i < preload && (capacity <= 0 || i < capacity); ++i)
        if (engine::GameObject* instance = Make()) instance->SetActive(false);
}

engine::GameObject* PoolManager::Make() {
    if (!Prefab) return nullptr;
    engine::GameObject* instance = engine::Instantiate(Prefab, GetTransform());
    if (!instance) return nullptr;
    instance->SetName(fmt::format("{}_{}", TemplateName(Prefab), instances.size()));
    instances.emplace_back(instance);
    return instance;
}

engine::GameObject* PoolManager::Take() {
    // Destroyed instances are dropped first: they must not be dereferenced below, nor count
    // towards the capacity.
    std::erase_if(instances, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    // Free means inactive, whoever switched it off, not just what came back through Give.
    for (const engine::Ref<engine::GameObject>& r : instances)
        if (!r->ActiveSelf()) {
            r->SetActive(true);
            return r.Get();
        }
    if (capacity > 0 && TotalCount() >= capacity) return nullptr;
    engine::GameObject* instance = Make();
    if (instance) instance->SetActive(true);
    return instance;
}

void PoolManager::Give(engine::GameObject* instance) {
    if (!instance) return;
    instance->SetActive(false);
    instance->GetTransform()->SetParent(GetTransform(), false);
}

// --- OrielPool ------------------------------------------------------------------------------

void OrielPool::Init() {
    Pools().clear();
    InstanceToPrefab().clear();
}

PoolManager* OrielPool::PoolOf(const engine::TemplateRef& prefab) {
    auto it = Pools().find(prefab.Data().get());
    return it == Pools().end() ? nullptr : it->second.Get();
}

void OrielPool::RegisterPool(const engine::TemplateRef& prefab, PoolManager* pool) {
    // A live pool keeps its place. An entry whose pool was destroyed counts as none and is
    // overwritten.
    if (!prefab || !pool || PoolOf(prefab)) return;
    Pools()[prefab.Data().get()] = pool;
}

void OrielPool::UnRegisterPool(const engine::TemplateRef& prefab) { Pools().erase(prefab.Data().get()); }

engine::GameObject* OrielPool::Spawn(const engine::TemplateRef& prefab) {
    if (!prefab) return nullptr;
    PoolManager* pool = PoolOf(prefab);
    if (!pool) {
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        // preload and capacity stay 0: a pool made on demand grows as it is asked.
        engine::GameObject* object = world->CreateGameObject("Pool" + TemplateName(prefab));
        pool = object->AddComponent<PoolManager>();
        pool->Prefab = prefab;
        RegisterPool(prefab, pool);
    }
    engine::GameObject* instance = pool->Take();
    if (!instance) {
        engine::Log::ErrorF("Not enough capacity in pool to instantiate :{}", TemplateName(prefab));
        return nullptr;
    }
    InstanceToPrefab()[instance] = prefab.Data().get();
    return instance;
}

engine::GameObject* OrielPool::Spawn(const engine::TemplateRef& prefab, engine::Transform* parent,
                                     engine::Vector3 position, engine::Quaternion rotation) {
    engine::GameObject* instance = Spawn(prefab);
    if (!instance) return nullptr;
    engine::Transform* t = instance->GetTransform();
    // Position and rotation are written after the parent, so they hold whatever the change of
    // parent did. The instance is already active by now.
    t->SetParent(parent, true);
    t->SetPosition(position);
    t->SetRotation(rotation);
    return instance;
}

void OrielPool::Release(engine::GameObject* instance) {
    auto it = InstanceToPrefab().find(instance);
    if (it == InstanceToPrefab().end()) return;
    auto pool = Pools().find(it->second);
    if (pool == Pools().end() || !pool->second) return;
    // The note goes with the first release, so releasing the same instance again does nothing
    // until it is spawned anew.
    InstanceToPrefab().erase(it);
    pool->second->Give(instance);
}

}  // namespace OrielGames::Internal::MetaSystems
