#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldRule.h"
#include "engine/reflect/LoadContext.h"

// Reading typed fields from JSON. Components and records declare
//
//   template <class V> void Fields(V& v) { v("speed", speed); v("target", target); }
//
// and the same declaration drives reading (FieldReader) and copying (FieldCopier.h).
// Supported field types: bool, integers, float, double, std::string, enums with EnumTraits,
// Vector2/3/4, Color, Quaternion, std::vector<T>, nested records with Fields, Ref<GameObject>,
// Ref<T> for components, AssetRef<T>, TemplateRef. Missing fields keep their C++ defaults,
// unless the record marks them required (FieldRule.h).
namespace engine {

class FieldReader;

template <class T>
concept HasFields = requires(T& t, FieldReader& r) {
    t.Fields(r);
};

namespace field_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

template <class>
inline constexpr bool kAlwaysFalse = false;

using Json = nlohmann::json;

// The reads below that need no JSON path return "" when the value was read, else what is
// wrong with it: the path of a field is only built when there is an error to report.
// Non-template parts (FieldReader.cpp).
bool ReadFloats(const Json& j, float* out, size_t count);
std::string ReadColor(const Json& j, Color& out);
std::string ReadQuaternion(const Json& j, Quaternion& out);
// {"ref": n} -> true with id; null -> false; anything else fails the context.
bool ReadRefId(const Json& j, int64_t& id, const std::string& path, LoadContext& ctx);
// {"asset": "path"} -> the loaded asset; null -> empty path and nullptr.
std::shared_ptr<DataAsset> ReadAsset(const Json& j, std::string& assetPath, const std::string& path, LoadContext& ctx);
void ReadTemplate(const Json& j, TemplateRef& out, const std::string& path, LoadContext& ctx);
bool ReadInt64(const Json& j, int64_t& out);

template <class I>
std::string ReadInteger(const Json& j, I& out) {
    if (!j.is_number_integer()) return "expected an integer";
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return fmt::format("{} is out of range", u);
        out = static_cast<I>(u);
        return {};
    }
    int64_t s = j.get<int64_t>();
    if constexpr (std::is_signed_v<I>) {
        if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            s > static_cast<int64_t>(std::numeric_limits<I>::max()))
            return fmt::format("{} is out of range", s);
    } else {
        if (s < 0 || static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return fmt::format("{} is out of range", s);
    }
    out = static_cast<I>(s);
    return {};
}

template <class E>
std::string ReadEnum(const Json& j, E& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (!EnumTryParse(std::string_view(s), out))
            return fmt::format("'{}' is not a member of {}", s, DisplayTypeName(typeid(E)));
        return {};
    }
    int64_t n = 0;
    if (j.is_number_integer()) {
        if (!ReadInt64(j, n) || !EnumTryFromNumber(n, out))
            return fmt::format("{} is not a value of {}", j.dump(), DisplayTypeName(typeid(E)));
        return {};
    }
    return fmt::format("expected a name or value of {}", DisplayTypeName(typeid(E)));
}

template <class T>
inline constexpr bool kIsFloatVector =
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>;

// Values read without a path: numbers, booleans, enums, strings, vectors, colours, rotations.
template <class T>
inline constexpr bool kIsPlain = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                                 kIsFloatVector<T> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

template <class T>
    requires kIsPlain<T> std::string ReadPlain(const Json& j, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return "expected true or false";
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger(j, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return "expected a number";
            double d = j.get<double>();
            if constexpr (std::is_same_v<T, float>) {
                if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max())
                    return "number is out of range";
            }
            out = static_cast<T>(d);
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(NamedEnum<T>, "enum fields need an EnumTraits table (ENGINE_ENUM_NAMES)");
            return ReadEnum(j, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return "expected a string";
            out = j.get_ref<const std::string&>();
        } else if constexpr (kIsFloatVector<T>) {
            constexpr size_t n = sizeof(T) / sizeof(float);
            float v[4] = {};
            if (!ReadFloats(j, v, n)) return fmt::format("expected an array of {} numbers", n);
            if constexpr (n == 2) out = T{v[0], v[1]};
            else if constexpr (n == 3) out = T{v[0], v[1], v[2]};
            else out = T{v[0], v[1], v[2], v[3]};
        } else if constexpr (std::is_same_v<T, Color>) {
            return ReadColor(j, out);
        } else {
            return ReadQuaternion(j, out);
        }
        return {};
    }

template <class T>
void ReadRef(const Json& j, Ref<T>& out, const std::string& path, LoadContext& ctx) {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "Ref<T> fields must point at a GameObject or a component type");
    int64_t id = 0;
    if (!ReadRefId(j, id, path, ctx)) {
        if (!ctx.Failed()) out = nullptr;
        return;
    }
    Ref<T>* target = &out;
    ctx.AddPendingRef(path, id, [target](Object* o) -> std::string {
        auto* g = dynamic_cast<GameObject*>(o);
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!g) return "the id is a component's, expected an object's";
            *target = g;
        } else {
            T* t = g ? g->GetComponent<T>() : dynamic_cast<T*>(o);
            if (!t) {
                if (g) return fmt::format("object '{}' has no {} component", g->Name(), DisplayTypeName(typeid(T)));
                return fmt::format("the component with this id is not a {}", DisplayTypeName(typeid(T)));
            }
            *target = t;
        }
        return {};
    });
}

template <class T>
void ReadValue(const Json& j, T& out, const std::string& path, LoadContext& ctx);

// FieldRule::NonNegative on a number or a list of numbers; on any other type the rule is a
// mistake of the record's declaration, reported as such.
template <class T>
inline constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <class T>
struct IsNumberList : std::false_type {};
template <class T, class A>
struct IsNumberList<std::vector<T, A>> : std::bool_constant<kIsNumber<T>> {};

// True when CheckNonNegative would pass without looking at the path.
template <class T>
bool SurelyNonNegative(const T& value) {
    if constexpr (kIsNumber<T> && std::is_signed_v<T>) return !(value < 0);
    else return kIsNumber<T>;
}

template <class T>
void CheckNonNegative(const T& value, const std::string& path, LoadContext& ctx) {
    if constexpr (IsNumberList<T>::value) {
        for (size_t i = 0; i < value.size() && !ctx.Failed(); ++i)
            if (!SurelyNonNegative(value[i])) CheckNonNegative(value[i], JsonPathIndex(path, i), ctx);
    } else if constexpr (kIsNumber<T>) {
        if constexpr (std::is_signed_v<T>)
            if (value < 0) ctx.Fail(path, fmt::format("{} is negative; it must be 0 or more", value));
    } else {
        ctx.Fail(path, "only numbers can be required to be 0 or more");
    }
}

template <class T>
void ReadRecord(const Json& j, T& out, const std::string& path, LoadContext& ctx, std::string_view typeName = {});

}  // namespace field_detail

// The visitor handed to Fields() when reading. Records which names it was asked for, so that
// Finish() can report names in the file that the type doesn't have.
class FieldReader {
public:
    FieldReader(const nlohmann::json& object, const std::string& path, LoadContext& ctx, std::string_view typeName,
                const std::type_info& type)
        : object_(object), path_(path), ctx_(ctx), typeName_(typeName), type_(type) {}

    template <class F>
    void operator()(std::string_view name, F& field, FieldRule rules = FieldRule::None) {
        if (ctx_.Failed()) return;
        // Once every member is read no other name can be there: most records set only a few
        // of their fields. (A required name is still looked for: it may be listed twice.)
        if (readCount_ == object_.size() && !HasRule(rules, FieldRule::Required)) return;
        const auto& members = object_.get_ref<const nlohmann::json::object_t&>();
        auto it = members.find(name);
        if (it == members.end()) {
            if (HasRule(rules, FieldRule::Required)) Missing(name);
            return;
        }
        // A name listed twice would be read twice; the second read could free what pending
        // references of the first point into.
        const nlohmann::json& value = it->second;
        if (!MarkRead(&value)) return;
        if constexpr (field_detail::kIsPlain<F>) {
            if (std::string why = field_detail::ReadPlain(value, field); !why.empty())
                return ctx_.Fail(FieldPath(name), why);
            if (HasRule(rules, FieldRule::NonNegative) && !field_detail::SurelyNonNegative(field))
                field_detail::CheckNonNegative(field, FieldPath(name), ctx_);
        } else {
            const std::string& at = FieldPath(name);
            field_detail::ReadValue(value, field, at, ctx_);
            if (HasRule(rules, FieldRule::NonNegative) && !ctx_.Failed())
                field_detail::CheckNonNegative(field, at, ctx_);
        }
    }

    LoadContext& Context() { return ctx_; }
    // Fails the context on the first name in the file the type did not visit.
    void Finish();

private:
    void Missing(std::string_view name);
    std::string TypeName() const;
    // The path of member `name`, in one buffer for every field: nothing keeps it past the call.
    const std::string& FieldPath(std::string_view name);
    // False when the member was read before; most records have few fields, so the first ones
    // are kept without an allocation.
    bool MarkRead(const nlohmann::json* member) {
        if (WasRead(member)) return false;
        if (readCount_ < kInlineRead) read_[readCount_] = member;
        else readMore_.push_back(member);
        ++readCount_;
        return true;
    }
    bool WasRead(const nlohmann::json* member) const {
        const size_t inlined = std::min(readCount_, kInlineRead);
        for (size_t i = 0; i < inlined; ++i)
            if (read_[i] == member) return true;
        return std::find(readMore_.begin(), readMore_.end(), member) != readMore_.end();
    }

    const nlohmann::json& object_;
    const std::string& path_;
    LoadContext& ctx_;
    std::string_view typeName_;
    const std::type_info& type_;
    static constexpr size_t kInlineRead = 16;
    std::array<const nlohmann::json*, kInlineRead> read_;  // the members of object_ read so far
    size_t readCount_ = 0;
    std::vector<const nlohmann::json*> readMore_;  // those past kInlineRead
    std::string at_;
};

namespace field_detail {

template <class T>
void ReadRecord(const Json& j, T& out, const std::string& path, LoadContext& ctx, std::string_view typeName) {
    if (!j.is_object()) return ctx.Fail(path, "expected an object");
    FieldReader reader(j, path, ctx, typeName, typeid(T));
    if constexpr (HasFields<T>) out.Fields(reader);
    reader.Finish();
}

template <class T>
void ReadValue(const Json& j, T& out, const std::string& path, LoadContext& ctx) {
    if constexpr (kIsPlain<T>) {
        if (std::string why = ReadPlain(j, out); !why.empty()) ctx.Fail(path, why);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return ctx.Fail(path, "expected an array");
        out.clear();
        out.resize(j.size());
        std::string at;  // each element's path in turn
        for (size_t i = 0; i < j.size() && !ctx.Failed(); ++i) {
            using E = typename T::value_type;
            if constexpr (kIsPlain<E>) {
                // The element's path is only needed to name what is wrong with it.
                std::string why;
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    why = ReadPlain(j[i], b);
                    out[i] = b;
                } else {
                    why = ReadPlain(j[i], out[i]);
                }
                if (!why.empty()) ctx.Fail(JsonPathIndex(path, i), why);
            } else {
                at.assign(path);
                AppendPathIndex(at, i);
                ReadValue(j[i], out[i], at, ctx);
            }
        }
    } else if constexpr (IsRef<T>::value) {
        ReadRef(j, out, path, ctx);
    } else if constexpr (IsAssetRef<T>::value) {
        using A = std::remove_reference_t<decltype(*out)>;
        static_assert(std::is_base_of_v<DataAsset, A>, "AssetRef<T> needs T derived from DataAsset");
        std::string assetPath;
        std::shared_ptr<DataAsset> base = ReadAsset(j, assetPath, path, ctx);
        if (ctx.Failed()) return;
        if (!base) {
            out = T{};
            return;
        }
        std::shared_ptr<A> typed = std::dynamic_pointer_cast<A>(base);
        if (!typed) {
            const DataAsset& loaded = *base;
            return ctx.Fail(path, fmt::format("{} is a {}, expected a {}", assetPath, DisplayTypeName(typeid(loaded)),
                                              DisplayTypeName(typeid(A))));
        }
        out = T(std::move(assetPath), std::move(typed));
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        ReadTemplate(j, out, path, ctx);
    } else if constexpr (HasFields<T>) {
        static_assert(!std::is_base_of_v<Object, T>, "scene objects can't be nested records; use Ref<T>");
        ReadRecord(j, out, path, ctx);
    } else {
        static_assert(kAlwaysFalse<T>, "unsupported field type");
    }
}

}  // namespace field_detail

}  // namespace engine
