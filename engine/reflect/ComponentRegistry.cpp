/*
 * Keeps one process-wide table of component types, filled through Add and searched by name or by
 * C++ type.
 */
#include "engine/reflect/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeNameTable.h"

namespace engine {

namespace {
TypeNameTable<ComponentRegistry::Entry>& Registry() {
    // Built on the first call, so even a registration during static initialisation finds it ready.
    static TypeNameTable<ComponentRegistry::Entry> table("ComponentRegistry");
    return table;
}
}  // namespace

bool ComponentRegistry::Add(Entry entry) {
    // Register's static_assert bars the Transform type; this bars its name for any other type.
    if (entry.name.empty() || entry.name == "Transform") {
        Log::ErrorF("[ComponentRegistry]: '{}' can't be used as a component type name.", entry.name);
        return false;
    }
    return Registry().Add(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) { return Registry().Find(name); }

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) { return Registry().Find(type); }

size_t ComponentRegistry::Count() { return Registry().Count(); }

}  // namespace engine
