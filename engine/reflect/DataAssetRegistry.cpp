/*
 * Keeps the process-wide table of data asset types: Add turns away an empty name and passes other
 * entries to the table both Find overloads search.
 */
#include "engine/reflect/DataAssetRegistry.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeNameTable.h"

namespace engine {

namespace {
TypeNameTable<DataAssetRegistry::Entry>& Registry() {
    // Function-local, so it is constructed before its first use whatever the initialisation order.
    static TypeNameTable<DataAssetRegistry::Entry> table("DataAssetRegistry");
    return table;
}
}  // namespace

bool DataAssetRegistry::Add(Entry entry) {
    if (entry.name.empty()) {
        Log::Error("[DataAssetRegistry]: a data asset type needs a name.");
        return false;
    }
    return Registry().Add(std::move(entry));
}

const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::string_view name) { return Registry().Find(name); }

const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::type_index type) { return Registry().Find(type); }

}  // namespace engine
