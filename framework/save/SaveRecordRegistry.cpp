/*
 * Keeps the process-wide list of record types the save file may hold and finds them by tag, name
 * or C++ type. Register builds an entry and hands it to Add, which refuses conflicts, so a type,
 * name or tag occurs at most once and the first match of a linear search is the only one. Lookups
 * return pointers into the list; a later registration can move its elements, so don't keep such a
 * pointer across one.
 */
#include "framework/save/SaveRecordRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "framework/save/SavableObject.h"
#include "framework/save/SaveFileCodec.h"
#include "framework/save/SimpleIntSave.h"

namespace Brightwell {

namespace {

// Built on the first call, so the list exists however early a registration comes.
std::vector<SaveRecordType>& Types() {
    static std::vector<SaveRecordType> types;
    return types;
}

// Reads the lowest byte first: 0x544E4953 gives "SINT". One unprintable byte turns the whole tag
// into hex, so 1 gives "0x00000001".
std::string TagText(std::uint32_t tag) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((tag >> (8 * i)) & 0xFF);
        if (c < 0x20 || c > 0x7E) return fmt::format("0x{:08X}", tag);
        s += c;
    }
    return s;
}

}  // namespace

void SaveRecordRegistry::Refuse(std::string_view name, std::string_view why) {
    engine::Log::ErrorF("[Save Controller]: Save record type {} cannot be registered: {}", name, why);
}

bool SaveRecordRegistry::Add(SaveRecordType t) {
    // With no name to report, the message falls back on the C++ type name.
    if (t.name.empty()) {
        Refuse(TypeNameOf(t.type), "the name is empty");
        return false;
    }
    if (IsReservedTag(t.tag)) {
        Refuse(t.name, fmt::format("tag {} is the file format's own", TagText(t.tag)));
        return false;
    }
    for (const SaveRecordType& e : Types()) {
        const bool sameType = e.type == t.type, sameName = e.name == t.name, sameTag = e.tag == t.tag;
        // This has to come before the single comparisons, which would refuse a harmless repeat. As
        // entries share nothing with each other, no earlier entry can clash with an exact repeat.
        if (sameType && sameName && sameTag) return true;
        if (sameType) {
            Refuse(t.name, fmt::format("the type is registered as {} with tag {}", e.name, TagText(e.tag)));
            return false;
        }
        if (sameName) {
            Refuse(t.name, "another type has this name");
            return false;
        }
        if (sameTag) {
            Refuse(t.name, fmt::format("tag {} belongs to {}", TagText(t.tag), e.name));
            return false;
        }
    }
    Types().push_back(std::move(t));
    return true;
}

const SaveRecordType* SaveRecordRegistry::FindByTag(std::uint32_t tag) {
    for (const SaveRecordType& e : Types())
        if (e.tag == tag) return &e;
    return nullptr;
}

const SaveRecordType* SaveRecordRegistry::FindByName(std::string_view name) {
    for (const SaveRecordType& e : Types())
        if (e.name == name) return &e;
    return nullptr;
}

const SaveRecordType* SaveRecordRegistry::FindByType(std::type_index type) {
    for (const SaveRecordType& e : Types())
        if (e.type == type) return &e;
    return nullptr;
}

std::vector<std::uint32_t> SaveRecordRegistry::Tags() {
    std::vector<std::uint32_t> tags;
    tags.reserve(Types().size());
    for (const SaveRecordType& e : Types()) tags.push_back(e.tag);
    return tags;
}

bool SaveRecordRegistry::IsReservedTag(std::uint32_t tag) {
    return tag == SaveFileCodec::kGlobalSaveTag || tag == SaveFileCodec::kContainerTag || tag == kSaveNestedTag;
}

std::string SaveRecordRegistry::TypeNameOf(std::type_index type) {
    if (const SaveRecordType* t = FindByType(type)) return t->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, or null on failure. The text is copied before the
    // free, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string SaveRecordRegistry::TypeNameOf(const ISaveObject& record) { return TypeNameOf(typeid(record)); }

std::string SaveRecordRegistry::Describe(const ISaveObject& record) {
    const SaveRecordType* t = FindByType(typeid(record));
    if (!t) return TypeNameOf(record);
    SaveFieldPrinter p;
    // Reading, writing and printing share one non-const Fields method, hence the cast.
    t->print(const_cast<ISaveObject&>(record), p);
    return p.Empty() ? t->name : t->name + " { " + p.Text() + " }";
}

std::string ISaveObject::ToString() const { return SaveRecordRegistry::Describe(*this); }

void RegisterSaveRecordTypes() {
    SaveRecordRegistry::Register<SimpleIntSave>("SimpleIntSave", engine::FourCC("SINT"));
    SaveRecordRegistry::Register<SavableObject>("SavableObject", engine::FourCC("SVOB"));
}

}  // namespace Brightwell
