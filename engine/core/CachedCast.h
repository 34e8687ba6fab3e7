#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/TypeMemo.h"

namespace engine {

namespace cast_detail {

inline constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;

struct CastEntry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t top = 0;    // from the pointer to its whole object: which base it points at
    std::ptrdiff_t delta = 0;  // from the pointer to the result, or kNoCast
};

inline constexpr unsigned kCastBits = 5;
inline constexpr std::size_t kCastEntries = std::size_t{1} << kCastBits;

inline std::size_t Slot(const std::type_info* type) { return TypeSlot(type, kCastBits); }

}  // namespace cast_detail

// dynamic_cast<T*>(p), remembered per dynamic type. What a cast gives depends only on the
// object's dynamic type and which of its base parts `p` points at, so the answer is kept as
// the distance from `p` to the result: the next cast of the same kind is two reads from the
// object's type table and one compare, where dynamic_cast walks the class tree and compares
// type names. Each thread keeps its own small table per target type (no locks); a miss is
// the plain dynamic_cast.
template <class T, class From>
T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast works from a polymorphic type");
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    using Target = std::remove_cv_t<T>;
    if (!p) return nullptr;
    static thread_local cast_detail::CastEntry entries[cast_detail::kCastEntries];
    const std::type_info* type = &typeid(*p);
    Byte* self = reinterpret_cast<Byte*>(p);
    const std::ptrdiff_t top = static_cast<const char*>(dynamic_cast<const void*>(p)) - self;
    cast_detail::CastEntry& e = entries[cast_detail::Slot(type)];
    if (e.type == type && e.top == top)
        return e.delta == cast_detail::kNoCast ? nullptr : reinterpret_cast<T*>(self + e.delta);
    T* result = dynamic_cast<T*>(p);
    e.type = type;
    e.top = top;
    e.delta = result ? reinterpret_cast<Byte*>(const_cast<Target*>(result)) - self : cast_detail::kNoCast;
    return result;
}

}  // namespace engine
