#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/storage/RecordFile.h"

namespace Brightwell {

// Save records describe their stored members once, with a visitor:
//
//     template <class V> void Fields(V& v) { v("value", value); v("options", options); }
//
// and the same function writes, reads and prints them. Members are stored by position, so a
// record type may only ever append members: never reorder, retype or remove one (a file
// written before a member existed leaves it at its default; a newer file's extra members are
// skipped). Supported member types: int32, int64, float, double, bool, std::string, scoped
// enums of at most 32 bits (stored as int32), plain structs that have Fields themselves
// (stored as nested records), and std::vector of any of these.

// Type tag of a plain struct stored inside a record.
inline constexpr std::uint32_t kSaveNestedTag = engine::FourCC("NEST");

namespace save_detail {

struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Scoped enums always have a fixed underlying type, so every stored integer is a valid value.
template <class T, bool = std::is_enum_v<T>>
struct IsScopedEnum : std::false_type {};
template <class T>
struct IsScopedEnum<T, true> : std::bool_constant<!std::is_convertible_v<T, std::underlying_type_t<T>>> {};
template <class T>
inline constexpr bool kIsScopedEnum = IsScopedEnum<T>::value;

}  // namespace save_detail

template <class T>
concept SaveFieldStruct = std::is_class_v<T> && requires(T& t, save_detail::FieldProbe& v) {
    t.Fields(v);
};

template <class T>
constexpr bool IsSaveFieldType() {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
        return true;
    else if constexpr (save_detail::kIsScopedEnum<T>) return sizeof(T) <= 4;
    else if constexpr (save_detail::IsVector<T>::value) return IsSaveFieldType<typename T::value_type>();
    else return SaveFieldStruct<T>;
}

class SaveFieldWriter {
public:
    explicit SaveFieldWriter(engine::RecordWriter& writer) : w_(writer) {}

    template <class T>
    void operator()(const char*, T& value) {
        Write(value);
    }

    template <class T>
    void Write(const T& value) {
        static_assert(IsSaveFieldType<T>(), "this member type cannot be stored in the save file");
        if constexpr (std::is_same_v<T, std::int32_t>) w_.WriteI32(value);
        else if constexpr (std::is_same_v<T, std::int64_t>) w_.WriteI64(value);
        else if constexpr (std::is_same_v<T, float>) w_.WriteF32(value);
        else if constexpr (std::is_same_v<T, double>) w_.WriteF64(value);
        else if constexpr (std::is_same_v<T, bool>) w_.WriteBool(value);
        else if constexpr (std::is_same_v<T, std::string>) w_.WriteString(value);
        else if constexpr (save_detail::kIsScopedEnum<T>)
            w_.WriteI32(static_cast<std::int32_t>(static_cast<std::underlying_type_t<T>>(value)));
        else if constexpr (save_detail::IsVector<T>::value) {
            // A size the format cannot hold fails the writer through the count limit.
            constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
            w_.WriteCount(static_cast<std::uint32_t>(value.size() > kMax ? kMax : value.size()));
            for (const typename T::value_type& e : value) {
                if (!w_.ok()) break;
                Write(e);
            }
        } else {
            w_.BeginRecord(kSaveNestedTag);
            // Fields is one non-const function for every visitor; this one only reads.
            const_cast<T&>(value).Fields(*this);
            w_.EndRecord();
        }
    }

    engine::RecordWriter& Raw() { return w_; }

private:
    engine::RecordWriter& w_;
};

class SaveFieldReader {
public:
    explicit SaveFieldReader(engine::RecordReader& reader) : r_(reader) {}

    template <class T>
    void operator()(const char*, T& value) {
        // A file written before this member existed ends the record here: keep the default.
        if (!r_.ok() || r_.AtEnd()) return;
        Read(value);
    }

    template <class T>
    void Read(T& value) {
        static_assert(IsSaveFieldType<T>(), "this member type cannot be stored in the save file");
        if constexpr (std::is_same_v<T, std::int32_t>) value = r_.ReadI32();
        else if constexpr (std::is_same_v<T, std::int64_t>) value = r_.ReadI64();
        else if constexpr (std::is_same_v<T, float>) value = r_.ReadF32();
        else if constexpr (std::is_same_v<T, double>) value = r_.ReadF64();
        else if constexpr (std::is_same_v<T, bool>) value = r_.ReadBool();
        else if constexpr (std::is_same_v<T, std::string>) value = r_.ReadString();
        else if constexpr (save_detail::kIsScopedEnum<T>)
            value = static_cast<T>(static_cast<std::underlying_type_t<T>>(r_.ReadI32()));
        else if constexpr (save_detail::IsVector<T>::value) {
            // No reserve: the vector grows only with elements actually read, so a forged count
            // costs nothing.
            const std::uint32_t n = r_.ReadCount(std::numeric_limits<std::uint32_t>::max());
            value.clear();
            for (std::uint32_t i = 0; i < n && r_.ok(); ++i) {
                typename T::value_type e{};
                Read(e);
                value.push_back(std::move(e));
            }
        } else {
            if (r_.BeginRecord(kSaveNestedTag)) {
                value.Fields(*this);
                r_.EndRecord();
            }
        }
    }

    engine::RecordReader& Raw() { return r_; }

private:
    engine::RecordReader& r_;
};

// The text form of a record's members: `value: 5, names: ["a", "b"], pos: { x: 1 }`.
class SaveFieldPrinter {
public:
    template <class T>
    void operator()(const char* name, T& value) {
        if (!first_) out_ += ", ";
        first_ = false;
        out_ += name;
        out_ += ": ";
        Print(value);
    }

    template <class T>
    void Print(const T& value) {
        if constexpr (std::is_same_v<T, bool>) out_ += value ? "true" : "false";
        else if constexpr (std::is_same_v<T, std::string>) out_ += fmt::format("\"{}\"", value);
        else if constexpr (std::is_arithmetic_v<T>) out_ += fmt::format("{}", value);
        else if constexpr (save_detail::kIsScopedEnum<T>)
            out_ += fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (save_detail::IsVector<T>::value) {
            out_ += "[";
            bool first = true;
            for (const typename T::value_type& e : value) {
                if (!first) out_ += ", ";
                first = false;
                Print(e);
            }
            out_ += "]";
        } else {
            SaveFieldPrinter inner;
            const_cast<T&>(value).Fields(inner);
            out_ += inner.Empty() ? "{}" : "{ " + inner.Text() + " }";
        }
    }

    bool Empty() const { return first_; }
    const std::string& Text() const { return out_; }

private:
    std::string out_;
    bool first_ = true;
};

}  // namespace Brightwell
