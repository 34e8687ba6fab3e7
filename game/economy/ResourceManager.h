#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceDatabase.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

// The registry that turns an item type into pooled items. Static: one per game.
class ResourceManager {
public:
    ResourceManager() = delete;

    // Keeps the database and gives every record a fresh, empty pool. A second record of a
    // type is an authoring error: logged and left out.
    static void Initialise(std::shared_ptr<ResourceDatabase> database);
    // Fills the pools of the listed types to their authored sizes.
    static void LoadResources(const std::vector<ResourceType>& types);
    // A free item of the type, activated (the pool grows when none is free). Null, with an
    // error, for a type without a record.
    static ResourceBehavior* GetResource(ResourceType type);
    // Several free items of the type, activated; empty for a type without a record.
    static std::vector<ResourceBehavior*> GetResources(ResourceType type, int count);
    // Destroys every pooled item of every type; records and pools stay.
    static void Clear();

    // The first record of the type in the database list, or null.
    static const ResourceData* GetResourceData(ResourceType type);
    // The full-colour icon of the type; empty when there is no record.
    static std::string GetIcon(ResourceType type);
    // The dishes: the three sushi and the three pizza types.
    static bool IsSushi(ResourceType type);

    // The record registered for the type at initialisation (what the pools belong to), or null.
    static ResourceData* GetRegisteredData(ResourceType type);
    static ResourceDatabase* Database() { return database.get(); }

    // Forgets the database and the pools. For tests and for tearing a world down.
    static void Reset();

private:
    static ResourceData* Lookup(ResourceType type);

    static std::shared_ptr<ResourceDatabase> database;
    static std::unordered_map<ResourceType, ResourceData*> resources;
};

}  // namespace Brightwell::HarborFalcon
