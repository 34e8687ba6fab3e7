#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/save/ISaveObject.h"
#include "framework/save/SaveFields.h"

namespace Brightwell {

// One record type the save file may hold.
struct SaveRecordType {
    std::string name;
    std::uint32_t tag = 0;  // stored in the file; never change it once files exist
    std::type_index type = typeid(void);
    std::shared_ptr<ISaveObject> (*create)() = nullptr;
    void (*write)(ISaveObject&, SaveFieldWriter&) = nullptr;
    void (*read)(ISaveObject&, SaveFieldReader&) = nullptr;
    void (*print)(ISaveObject&, SaveFieldPrinter&) = nullptr;
};

// Serialisable by default; a record type opts out with `static constexpr bool kSerializable = false;`.
template <class T>
constexpr bool IsSerializableSaveRecord() {
    if constexpr (requires { T::kSerializable; }) return T::kSerializable;
    else return true;
}

// The allow-list of record types: type name -> factory and stable tag. A file that holds any
// other tag is unreadable, so no unknown type is ever constructed.
//
// Registration is explicit (static initialisers are dropped from static libraries): each
// subsystem registers its types before SaveController::Initialise loads the file, or files
// holding them would read as damaged. Registering the same type again under the same name
// and tag is allowed and does nothing.
class SaveRecordRegistry {
public:
    template <class T>
        requires std::derived_from<T, ISaveObject> && std::default_initializable<T>
    static bool Register(std::string_view name, std::uint32_t tag) {
        if constexpr (!IsSerializableSaveRecord<T>()) {
            Refuse(name, "the type is not serialisable");
            return false;
        } else {
            static_assert(SaveFieldStruct<T>, "a save record type needs template <class V> void Fields(V&)");
            SaveRecordType t;
            t.name = std::string(name);
            t.tag = tag;
            t.type = typeid(T);
            t.create = [] { return std::shared_ptr<ISaveObject>(std::make_shared<T>()); };
            t.write = [](ISaveObject& o, SaveFieldWriter& w) { static_cast<T&>(o).Fields(w); };
            t.read = [](ISaveObject& o, SaveFieldReader& r) { static_cast<T&>(o).Fields(r); };
            t.print = [](ISaveObject& o, SaveFieldPrinter& p) { static_cast<T&>(o).Fields(p); };
            return Add(std::move(t));
        }
    }

    static const SaveRecordType* FindByTag(std::uint32_t tag);
    static const SaveRecordType* FindByName(std::string_view name);
    static const SaveRecordType* FindByType(std::type_index type);
    template <class T>
    static bool IsRegistered() {
        return FindByType(typeid(T)) != nullptr;
    }

    // Every registered tag, for the file reader's allow-list.
    static std::vector<std::uint32_t> Tags();
    // Tags the file format uses for itself; no record type may take them.
    static bool IsReservedTag(std::uint32_t tag);

    // The registered name of a record's dynamic type, else its C++ type name.
    static std::string TypeNameOf(const ISaveObject& record);
    static std::string TypeNameOf(std::type_index type);
    // "SimpleIntSave { value: 5 }".
    static std::string Describe(const ISaveObject& record);

private:
    static bool Add(SaveRecordType type);
    static void Refuse(std::string_view name, std::string_view why);
};

// Registers the framework's own record types (SimpleIntSave, SavableObject). Safe to call
// more than once; SaveController::Initialise calls it.
void RegisterSaveRecordTypes();

}  // namespace Brightwell
