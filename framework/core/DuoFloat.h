#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Brightwell {

// An authored float range (speeds, delays, sizes) to draw random values from.
class DuoFloat {
public:
    float firstValue = 0;
    float secondValue = 0;

    constexpr DuoFloat() = default;
    constexpr explicit DuoFloat(float value) : firstValue(value), secondValue(value) {}
    constexpr DuoFloat(float first, float second) : firstValue(first), secondValue(second) {}
    constexpr explicit DuoFloat(engine::Vector2 v) : firstValue(v.x), secondValue(v.y) {}

    constexpr operator engine::Vector2() const { return {firstValue, secondValue}; }

    // Uniform between the two values, both included.
    float RandomBetween() const;
    // firstValue below it, else the smaller of the value and secondValue.
    float Clamp(float value) const;

    DuoFloat operator*(const DuoFloat& o) const { return {firstValue * o.firstValue, secondValue * o.secondValue}; }
    // Throws std::domain_error when a divisor component is zero.
    DuoFloat operator/(const DuoFloat& o) const;
    constexpr bool operator==(const DuoFloat&) const = default;

    // "(1.2, 3.0)", the same on every locale.
    std::string ToString() const;

    template <class V>
    void Fields(V& v) {
        v("firstValue", firstValue);
        v("secondValue", secondValue);
    }
};

}  // namespace Brightwell
