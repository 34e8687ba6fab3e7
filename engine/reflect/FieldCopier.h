#pragma once

#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/reflect/FieldReader.h"

// Copying fields from one instance to another of the same type (Instantiate of a live object).
// Fields() is walked on the source to collect the field addresses, then on the destination to
// assign them in the same order; references to objects inside the cloned tree are remapped.
namespace engine {

// Original object or component -> its clone.
using CloneMap = std::unordered_map<const Object*, Object*>;

namespace field_detail {

template <class T>
void CopyValue(T& dst, const T& src, const CloneMap& map);

class FieldCollector {
public:
    template <class F>
    void operator()(std::string_view, F& field, FieldRule = FieldRule::None) {
        fields.push_back(static_cast<const void*>(&field));
    }
    std::vector<const void*> fields;
};

class FieldCopier {
public:
    FieldCopier(const std::vector<const void*>& src, const CloneMap& map) : src_(src), map_(map) {}
    template <class F>
    void operator()(std::string_view, F& field, FieldRule = FieldRule::None) {
        // Same type, same Fields(): the order matches; the bound only guards a Fields() that
        // visits conditionally.
        if (next_ >= src_.size()) return;
        CopyValue(field, *static_cast<const F*>(src_[next_++]), map_);
    }

private:
    const std::vector<const void*>& src_;
    const CloneMap& map_;
    size_t next_ = 0;
};

template <class T>
void CopyFields(T& dst, const T& src, const CloneMap& map) {
    FieldCollector collect;
    // Fields() is non-const by convention; the collector only takes addresses.
    const_cast<T&>(src).Fields(collect);
    FieldCopier copy(collect.fields, map);
    dst.Fields(copy);
}

template <class T>
void CopyValue(T& dst, const T& src, const CloneMap& map) {
    if constexpr (IsRef<T>::value) {
        auto* target = src.Get();
        if (!target) {
            dst = nullptr;
            return;
        }
        auto it = map.find(static_cast<const Object*>(target));
        if (it == map.end()) {
            dst = src;  // outside the cloned tree: keep
        } else {
            dst = dynamic_cast<std::remove_pointer_t<decltype(target)>*>(it->second);
        }
    } else if constexpr (IsVector<T>::value) {
        if constexpr (std::is_same_v<typename T::value_type, bool>) {
            dst = src;
        } else {
            dst.clear();
            dst.resize(src.size());
            for (size_t i = 0; i < src.size(); ++i) CopyValue(dst[i], src[i], map);
        }
    } else if constexpr (HasFields<T> && !std::is_base_of_v<Object, T>) {
        if constexpr (std::is_copy_assignable_v<T>) dst = src;
        CopyFields(dst, src, map);
    } else {
        dst = src;
    }
}

}  // namespace field_detail

}  // namespace engine
