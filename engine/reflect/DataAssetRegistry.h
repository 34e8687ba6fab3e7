#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/FieldReader.h"

namespace engine {

// Maps the "type" of a data asset file to a factory and a field reader. Registration is
// explicit, like components.
class DataAssetRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<DataAsset> (*create)();
        void (*read)(DataAsset& target, FieldReader& reader);
    };

    // Same rules as ComponentRegistry::Register.
    template <class T>
    static bool Register(std::string_view name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from engine::DataAsset");
        static_assert(std::is_default_constructible_v<T>, "data assets need a default constructor");
        return Add(Entry{
            std::string(name),
            std::type_index(typeid(T)),
            []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); },
            [](DataAsset& a, FieldReader& r) {
                if constexpr (HasFields<T>) static_cast<T&>(a).Fields(r);
                else (void)a, (void)r;
            },
        });
    }

    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);

private:
    static bool Add(Entry entry);
};

}  // namespace engine
