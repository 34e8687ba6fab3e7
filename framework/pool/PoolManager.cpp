/*
 * Keeps the named pools of the game and finds them through one static instance. Authored
 * descriptions become pools once, on first need; Initialise then registers their names before it
 * makes their instances. Pools added at run time pass through Register, which does the same for a
 * single pool. The pool list owns the pools and the dictionary holds plain pointers into it, so a
 * pool must not leave the list while its name is registered.
 */
#include "framework/pool/PoolManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace Brightwell {

engine::Ref<PoolManager> PoolManager::instance;
int PoolManager::spawnedObjectAmount = 0;

void PoolManager::ResetState() {
    instance = nullptr;
    spawnedObjectAmount = 0;
}

namespace {
// The initialiser exists for its side effect, the registration of ResetState; the value itself is
// not read here.
const bool kStateRegistered =
    engine::ProcessState::Register("PoolManager", &PoolManager::ResetState, engine::ProcessState::Services);
}  // namespace

// Runs once per manager, so changes to the authored descriptions after the first call make no
// pools.
void PoolManager::BuildAuthoredPools() {
    if (authoredBuilt) return;
    authoredBuilt = true;
    // Authored pools sit in front of any added at run time, in their authored order.
    std::vector<std::unique_ptr<Pool>> built;
    built.reserve(authoredPools.size() + poolsList.size());
    for (const PoolSettings& s : authoredPools) {
        built.push_back(std::make_unique<Pool>(s));
        built.back()->isRuntimeCreated = false;
    }
    for (auto& p : poolsList) built.push_back(std::move(p));
    poolsList = std::move(built);
}

const std::vector<std::unique_ptr<Pool>>& PoolManager::PoolsList() {
    BuildAuthoredPools();
    return poolsList;
}

void PoolManager::Initialise() {
    // A lookup made before start-up may already have made this manager the instance without
    // initialising it; that must not cost the authored pools their registration.
    if (PoolManager* current = instance.Get(); current && (current != this || isInited)) return;
    instance = this;
    BuildAuthoredPools();
    for (const auto& pool : poolsList) {
        // Of two pools with one name, the one registered first keeps it. The other stays in the
        // list and is still initialised below, but lookups by name do not return it.
        if (Registered(pool->Name())) {
            LogDuplicate(pool->Name());
            continue;
        }
        poolsDictionary.emplace(pool->Name(), pool.get());
    }
    // A separate pass, so that names are already registered when the first instances are made.
    for (const auto& pool : poolsList) pool->Initialize();
    isInited = true;
}

PoolManager* PoolManager::FindInstance() {
    if (PoolManager* p = instance.Get()) return p;
    if (engine::World* world = engine::World::Current()) instance = world->FindObjectOfType<PoolManager>();
    return instance.Get();
}

// Unlike GetPoolByName, this does not search the scene: without a current instance the answer is
// false.
bool PoolManager::PoolExists(std::string_view name) {
    PoolManager* manager = instance.Get();
    return manager && manager->Registered(name) != nullptr;
}

Pool* PoolManager::GetPoolByName(std::string_view name) {
    PoolManager* manager = FindInstance();
    return manager ? manager->Registered(name) : nullptr;
}

Pool* PoolManager::Registered(std::string_view name) const {
    auto it = poolsDictionary.find(std::string(name));
    return it == poolsDictionary.end() ? nullptr : it->second;
}

void PoolManager::LogDuplicate(const std::string& name) {
    engine::Log::ErrorF("[Pool manager] Adding a new pool failed. Name \"{}\" already exists.", name);
}

// Callers check the name first, because emplace would leave an existing entry alone. The raw
// pointer is taken before the move empties the owner. A typed pool has already initialised itself
// when made, so the last call adds nothing to it.
void PoolManager::Register(std::unique_ptr<Pool> pool) {
    BuildAuthoredPools();
    Pool* raw = pool.get();
    poolsDictionary.emplace(raw->Name(), raw);
    poolsList.push_back(std::move(pool));
    raw->Initialize();
}

Pool* PoolManager::AddPool(const PoolSettings& settings) {
    PoolManager* manager = FindInstance();
    if (!manager) {
        engine::Log::ErrorF("[Pool manager] Adding a new pool failed. There's no pool manager for \"{}\".",
                            settings.name);
        return nullptr;
    }
    if (Pool* existing = manager->Registered(settings.name)) {
        LogDuplicate(settings.name);
        return existing;
    }
    auto pool = std::make_unique<Pool>(settings);
    Pool* raw = pool.get();
    manager->Register(std::move(pool));
    return raw;
}

engine::GameObject* PoolManager::SpawnObject(const PoolPrefab& prefab, engine::Transform* parent) {
    // Counted before the attempt, so an instantiation that returns null raises the counter too.
    ++spawnedObjectAmount;
    return prefab.Instantiate(parent);
}

void PoolManager::Unload() {
    PoolManager* manager = instance.Get();
    if (!manager) return;
    for (const auto& pool : manager->PoolsList()) pool->ReturnToPoolEverything(true);
}

void PoolManager::RemoveAllNullObjects() {
    PoolManager* manager = instance.Get();
    if (!manager) return;
    // Comparing pointers, not just names, skips a pool whose name is registered to another one.
    for (const auto& pool : manager->PoolsList())
        if (manager->Registered(pool->Name()) == pool.get()) pool->DeleteAllNullRefsInSpawnedObjects();
}

bool PoolManager::IsAllPrefabsAssignedAtPool(int index) {
    const auto& list = PoolsList();
    // False therefore means either a bad index or an unassigned prefab.
    if (index < 0 || index >= static_cast<int>(list.size())) return false;
    return list[static_cast<size_t>(index)]->IsAllPrefabsAssigned();
}

void PoolManager::RecalculateWeightsAtPool(int index) {
    const auto& list = PoolsList();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    list[static_cast<size_t>(index)]->RecalculateWeights();
}

}  // namespace Brightwell
