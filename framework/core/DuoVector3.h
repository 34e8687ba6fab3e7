#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Brightwell {

// An authored per-axis range of positions, offsets or scales.
class DuoVector3 {
public:
    engine::Vector3 firstValue;
    engine::Vector3 secondValue;

    constexpr DuoVector3() = default;
    constexpr DuoVector3(engine::Vector3 first, engine::Vector3 second) : firstValue(first), secondValue(second) {}
    constexpr DuoVector3(float x1, float y1, float z1, float x2, float y2, float z2)
        : firstValue(x1, y1, z1), secondValue(x2, y2, z2) {}
    // Both vectors equal.
    constexpr DuoVector3(float x, float y, float z) : firstValue(x, y, z), secondValue(x, y, z) {}

    // Each axis uniform between the two vectors' components, both ends included.
    engine::Vector3 RandomBetween() const;

    DuoVector3 operator*(const DuoVector3& o) const {
        return {engine::Vector3::Scale(firstValue, o.firstValue), engine::Vector3::Scale(secondValue, o.secondValue)};
    }
    // Throws std::domain_error when a divisor component is zero.
    DuoVector3 operator/(const DuoVector3& o) const;
    constexpr bool operator==(const DuoVector3&) const = default;

    // "[(1.0, 2.0, 3.0), (4.0, 5.0, 6.0)]".
    std::string ToString() const;

    template <class V>
    void Fields(V& v) {
        v("firstValue", firstValue);
        v("secondValue", secondValue);
    }
};

}  // namespace Brightwell
