#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCopier.h"
#include "engine/reflect/FieldReader.h"

namespace engine {

// Maps a component type name used in scene files to a factory, a field reader and a copier.
// Registration is explicit (RegisterEngineComponents() in engine/EngineModules.h, then each game
// folder's own function): self-registering statics are dropped by the linker from static libraries.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        Component* (*create)(GameObject& owner);
        void (*read)(Component& target, FieldReader& reader);
        void (*copy)(const Component& src, Component& dst, const CloneMap& map);
    };

    // The same name with the same type again is a no-op; a name or type already registered
    // differently is refused with an error. True when the type is registered under `name`.
    template <class T>
    static bool Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        static_assert(!std::is_same_v<T, Transform>, "the transform is part of every object");
        static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
        return Add(Entry{
            std::string(name),
            std::type_index(typeid(T)),
            [](GameObject& g) -> Component* { return g.AddComponent(std::make_unique<T>(), PassMaskOf<T>()); },
            [](Component& c, FieldReader& r) {
                if constexpr (HasFields<T>) static_cast<T&>(c).Fields(r);
                else (void)c, (void)r;
            },
            [](const Component& src, Component& dst, const CloneMap& map) {
                if constexpr (HasFields<T>)
                    field_detail::CopyFields(static_cast<T&>(dst), static_cast<const T&>(src), map);
                else (void)src, (void)dst, (void)map;
            },
        });
    }

    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    static size_t Count();

private:
    static bool Add(Entry entry);
};

}  // namespace engine
