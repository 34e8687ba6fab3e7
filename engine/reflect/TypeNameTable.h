#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

// Registered types by name and by C++ type, shared by the component and data-asset registries.
// Entry needs `name` and `type`. Entries never move: loaders keep pointers to them. Registering
// a name again for the same type is a no-op; a clash of names or types is logged and refused.
template <class Entry>
class TypeNameTable {
public:
    explicit TypeNameTable(const char* owner) : owner_(owner) {}

    bool Add(Entry entry) {
        if (auto it = byName_.find(entry.name); it != byName_.end()) {
            if (it->second->type == entry.type) return true;
            Log::ErrorF("[{}]: '{}' is already registered for another type.", owner_, entry.name);
            return false;
        }
        if (auto it = byType_.find(entry.type); it != byType_.end()) {
            Log::ErrorF("[{}]: the type of '{}' is already registered as '{}'.", owner_, entry.name, it->second->name);
            return false;
        }
        entries_.push_back(std::move(entry));
        const Entry* e = &entries_.back();
        byName_.emplace(e->name, e);
        byType_.emplace(e->type, e);
        return true;
    }
    const Entry* Find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    const Entry* Find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second;
    }
    size_t Count() const { return entries_.size(); }

private:
    // Looked up by string_view without making a string: loaders ask for every component.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const char* owner_;
    std::deque<Entry> entries_;
    std::unordered_map<std::string, const Entry*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, const Entry*> byType_;
};

}  // namespace engine
