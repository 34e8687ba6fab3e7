#pragma once

#include <algorithm>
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

// Non-template parts (FieldReader.cpp).
bool ReadFloats(const Json& j, float* out, size_t count);
void ReadColor(const Json& j, Color& out, const std::string& path, LoadContext& ctx);
void ReadQuaternion(const Json& j, Quaternion& out, const std::string& path, LoadContext& ctx);
// {"ref": n} -> true with id; null -> false; anything else fails the context.
bool ReadRefId(const Json& j, int64_t& id, const std::string& path, LoadContext& ctx);
// {"asset": "path"} -> the loaded asset; null -> empty path and nullptr.
std::shared_ptr<DataAsset> ReadAsset(const Json& j, std::string& assetPath, const std::string& path, LoadContext& ctx);
void ReadTemplate(const Json& j, TemplateRef& out, const std::string& path, LoadContext& ctx);
bool ReadInt64(const Json& j, int64_t& out);

template <class I>
void ReadInteger(const Json& j, I& out, const std::string& path, LoadContext& ctx) {
    if (!j.is_number_integer()) return ctx.Fail(path, "expected an integer");
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return ctx.Fail(path, fmt::format("{} is out of range", u));
        out = static_cast<I>(u);
        return;
    }
    int64_t s = j.get<int64_t>();
    if constexpr (std::is_signed_v<I>) {
        if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            s > static_cast<int64_t>(std::numeric_limits<I>::max()))
            return ctx.Fail(path, fmt::format("{} is out of range", s));
    } else {
        if (s < 0 || static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return ctx.Fail(path, fmt::format("{} is out of range", s));
    }
    out = static_cast<I>(s);
}

template <class E>
void ReadEnum(const Json& j, E& out, const std::string& path, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (!EnumTryParse(std::string_view(s), out))
            ctx.Fail(path, fmt::format("'{}' is not a member of {}", s, DisplayTypeName(typeid(E))));
        return;
    }
    int64_t n = 0;
    if (j.is_number_integer()) {
        if (!ReadInt64(j, n) || !EnumTryFromNumber(n, out))
            ctx.Fail(path, fmt::format("{} is not a value of {}", j.dump(), DisplayTypeName(typeid(E))));
        return;
    }
    ctx.Fail(path, fmt::format("expected a name or value of {}", DisplayTypeName(typeid(E))));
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

template <class T>
void CheckNonNegative(const T& value, const std::string& path, LoadContext& ctx) {
    if constexpr (IsNumberList<T>::value) {
        for (size_t i = 0; i < value.size() && !ctx.Failed(); ++i)
            CheckNonNegative(value[i], JsonPathIndex(path, i), ctx);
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
        auto it = object_.find(name);
        if (it == object_.end()) {
            if (HasRule(rules, FieldRule::Required)) Missing(name);
            return;
        }
        // A name listed twice would be read twice; the second read could free what pending
        // references of the first point into.
        const nlohmann::json* value = &*it;
        if (std::find(read_.begin(), read_.end(), value) != read_.end()) return;
        read_.push_back(value);
        // One buffer for every field's path: nothing below keeps it past the call.
        at_.assign(path_);
        AppendPathKey(at_, name);
        field_detail::ReadValue(*value, field, at_, ctx_);
        if (HasRule(rules, FieldRule::NonNegative) && !ctx_.Failed()) field_detail::CheckNonNegative(field, at_, ctx_);
    }

    LoadContext& Context() { return ctx_; }
    // Fails the context on the first name in the file the type did not visit.
    void Finish();

private:
    void Missing(std::string_view name);
    std::string TypeName() const;
    const nlohmann::json& object_;
    const std::string& path_;
    LoadContext& ctx_;
    std::string_view typeName_;
    const std::type_info& type_;
    std::vector<const nlohmann::json*> read_;  // the members of object_ read so far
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
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.Fail(path, "expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out, path, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return ctx.Fail(path, "expected a number");
        double d = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max())
                return ctx.Fail(path, "number is out of range");
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "enum fields need an EnumTraits table (ENGINE_ENUM_NAMES)");
        ReadEnum(j, out, path, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return ctx.Fail(path, "expected a string");
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>) {
        constexpr size_t n = sizeof(T) / sizeof(float);
        float v[4] = {};
        if (!ReadFloats(j, v, n)) return ctx.Fail(path, fmt::format("expected an array of {} numbers", n));
        if constexpr (n == 2) out = T{v[0], v[1]};
        else if constexpr (n == 3) out = T{v[0], v[1], v[2]};
        else out = T{v[0], v[1], v[2], v[3]};
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(j, out, path, ctx);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        ReadQuaternion(j, out, path, ctx);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return ctx.Fail(path, "expected an array");
        out.clear();
        out.resize(j.size());
        std::string at;  // each element's path in turn
        for (size_t i = 0; i < j.size() && !ctx.Failed(); ++i) {
            at.assign(path);
            AppendPathIndex(at, i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = false;
                ReadValue(j[i], b, at, ctx);
                out[i] = b;
            } else {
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
