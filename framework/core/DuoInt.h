#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Vector2Int.h"

namespace Brightwell {

// An authored int range (amounts, counts) to draw random values from.
class DuoInt {
public:
    int32_t firstValue = 0;
    int32_t secondValue = 0;

    constexpr DuoInt() = default;
    constexpr explicit DuoInt(int32_t value) : firstValue(value), secondValue(value) {}
    constexpr DuoInt(int32_t first, int32_t second) : firstValue(first), secondValue(second) {}
    constexpr explicit DuoInt(Vector2Int v) : firstValue(v.x), secondValue(v.y) {}

    constexpr operator Vector2Int() const { return {firstValue, secondValue}; }

    // Uniform from first to second, both included.
    int32_t RandomBetween() const;
    int32_t Clamp(int32_t value) const;

    DuoInt operator*(const DuoInt& o) const;
    // Throws std::domain_error when a divisor component is zero.
    DuoInt operator/(const DuoInt& o) const;
    constexpr bool operator==(const DuoInt&) const = default;

    // "(2, 4)".
    std::string ToString() const;

    template <class V>
    void Fields(V& v) {
        v("firstValue", firstValue);
        v("secondValue", secondValue);
    }
};

}  // namespace Brightwell
