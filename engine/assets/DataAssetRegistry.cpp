/*
 * Holds one process-wide table of data asset types that can be searched by name or by C++ type.
 * Add keeps the two lookups one to one: a name has one type and a type one name, and a refused
 * entry leaves the table unchanged.
 */
#include "engine/assets/DataAssetRegistry.h"

#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Table {
    // Both maps point into this deque, whose push_back leaves existing elements where they are; a
    // vector would move them when it grows.
    std::deque<DataAssetRegistry::Entry> entries;
    std::unordered_map<std::string, const DataAssetRegistry::Entry*> byName;
    std::unordered_map<std::type_index, const DataAssetRegistry::Entry*> byType;
};
Table& Registry() {
    // Built on the first call, so registering works even during static initialisation.
    static Table table;
    return table;
}
}  // namespace

bool DataAssetRegistry::Add(Entry entry) {
    Table& t = Registry();
    if (auto it = t.byName.find(entry.name); it != t.byName.end()) {
        // Repeating the same pair succeeds without adding anything, which makes registration
        // repeatable.
        if (it->second->type == entry.type) return true;
        Log::ErrorF("[DataAssetRegistry]: '{}' is already registered for another type.", entry.name);
        return false;
    }
    if (auto it = t.byType.find(entry.type); it != t.byType.end()) {
        Log::ErrorF("[DataAssetRegistry]: the type of '{}' is already registered as '{}'.", entry.name, it->second->name);
        return false;
    }
    if (entry.name.empty()) {
        Log::Error("[DataAssetRegistry]: a data asset type needs a name.");
        return false;
    }
    t.entries.push_back(std::move(entry));
    const Entry* e = &t.entries.back();
    t.byName.emplace(e->name, e);
    t.byType.emplace(e->type, e);
    return true;
}

const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::string_view name) {
    Table& t = Registry();
    auto it = t.byName.find(std::string(name));
    return it == t.byName.end() ? nullptr : it->second;
}

const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::type_index type) {
    Table& t = Registry();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

}  // namespace engine
