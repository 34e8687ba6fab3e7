/*
 * Serves pooled items by type through a static map that points at the database records owning the
 * pools. Initialise has to run first; its pointers lead into the database's vector, so they hold
 * only while that vector is neither resized nor replaced. Requests for items go through Lookup,
 * which logs an unregistered type, while GetResourceData and GetIcon scan the database list
 * itself.
 */
#include "game/economy/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/EnumNames.h"

namespace Brightwell::HarborFalcon {

std::shared_ptr<ResourceDatabase> ResourceManager::database;
std::unordered_map<ResourceType, ResourceData*> ResourceManager::resources;

void ResourceManager::Initialise(std::shared_ptr<ResourceDatabase> db) {
    database = std::move(db);
    // The old pointers led into the previous database, which the line above may have destroyed.
    // Clearing before the null check also leaves a failed start with nothing registered.
    resources.clear();
    if (!database) {
        engine::Log::Error("[Resource Manager]: Resource database is missing!");
        return;
    }
    // By reference, because the map keeps the record's address and the pool has to live in the
    // database's own record.
    for (ResourceData& record : database->resources) {
        if (resources.count(record.type)) {
            engine::Log::ErrorF("[Resource Manager]: Resource {} is listed twice in {}; the second record is skipped.",
                                engine::EnumToString(record.type), database->Path());
            continue;
        }
        record.Initialise();
        resources.emplace(record.type, &record);
    }
}

ResourceData* ResourceManager::Lookup(ResourceType type) {
    auto it = resources.find(type);
    if (it != resources.end()) return it->second;
    engine::Log::ErrorF("[Resource Manager]: Resource {} is not registered!", engine::EnumToString(type));
    return nullptr;
}

void ResourceManager::LoadResources(const std::vector<ResourceType>& types) {
    for (ResourceType type : types)
        if (ResourceData* record = Lookup(type)) record->CreatePoolObjects();
}

ResourceBehavior* ResourceManager::GetResource(ResourceType type) {
    ResourceData* record = Lookup(type);
    if (!record || !record->Pool()) return nullptr;
    return record->Pool()->GetPooledComponent(true);
}

std::vector<ResourceBehavior*> ResourceManager::GetResources(ResourceType type, int count) {
    ResourceData* record = Lookup(type);
    // Lookup has already run, so an unregistered type is logged even when the count is zero or
    // negative.
    if (!record || !record->Pool() || count <= 0) return {};
    std::vector<ResourceBehavior*> items = record->Pool()->GetPooledComponents(count, true);
    // An instance whose template lacks the component leaves a hole; callers get only items.
    std::erase(items, nullptr);
    return items;
}

void ResourceManager::Clear() {
    for (auto& [type, record] : resources) record->Clear();
}

// Silent where Lookup logs. It finds the record that Initialise registered, since both settle on
// the first one of a type.
const ResourceData* ResourceManager::GetResourceData(ResourceType type) {
    if (!database) return nullptr;
    for (const ResourceData& record : database->resources)
        if (record.type == type) return &record;
    return nullptr;
}

std::string ResourceManager::GetIcon(ResourceType type) {
    const ResourceData* record = GetResourceData(type);
    return record ? record->icon : std::string();
}

bool ResourceManager::IsSushi(ResourceType type) {
    switch (type) {
        case ResourceType::Sushi_1:
        case ResourceType::Sushi_2:
        case ResourceType::Sushi_3:
        case ResourceType::Pizza_1:
        case ResourceType::Pizza_2:
        case ResourceType::Pizza_3: return true;
        default: return false;
    }
}

ResourceData* ResourceManager::GetRegisteredData(ResourceType type) {
    auto it = resources.find(type);
    return it == resources.end() ? nullptr : it->second;
}

void ResourceManager::Reset() {
    // The map goes first, so it never points into a database that is gone.
    resources.clear();
    database.reset();
}

namespace {
// The bool exists only so that its initialiser registers Reset during program start-up, with no
// call from elsewhere.
const bool kStateRegistered =
    engine::ProcessState::Register("ResourceManager", &ResourceManager::Reset, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
