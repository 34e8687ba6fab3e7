/*
 * Range draws, checked division and text for a pair of 3-vectors, each worked out component by
 * component.
 */
#include "framework/core/DuoVector3.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/core/InvariantFormat.h"

namespace Brightwell {

namespace {

std::string VectorText(engine::Vector3 v) {
    return "(" + InvariantFormat::OneDecimal(v.x, 7) + ", " + InvariantFormat::OneDecimal(v.y, 7) + ", " +
           InvariantFormat::OneDecimal(v.z, 7) + ")";
}

}  // namespace

engine::Vector3 DuoVector3::RandomBetween() const {
    // Three separate draws, so the result can lie anywhere in the box between the two vectors, not
    // just on the line joining them. Changing the x, y, z order would hand the drawn numbers to
    // other axes.
    const float x = engine::Random::Range(firstValue.x, secondValue.x);
    const float y = engine::Random::Range(firstValue.y, secondValue.y);
    const float z = engine::Random::Range(firstValue.z, secondValue.z);
    return {x, y, z};
}

DuoVector3 DuoVector3::operator/(const DuoVector3& o) const {
    const auto hasZero = [](engine::Vector3 v) { return v.x == 0 || v.y == 0 || v.z == 0; };
    // One zero among the six divisor components rejects the whole division, before any quotient is
    // formed.
    if (hasZero(o.firstValue) || hasZero(o.secondValue)) throw std::domain_error("Attempted to divide by zero.");
    const auto div = [](engine::Vector3 a, engine::Vector3 b) {
        return engine::Vector3{a.x / b.x, a.y / b.y, a.z / b.z};
    };
    return {div(firstValue, o.firstValue), div(secondValue, o.secondValue)};
}

std::string DuoVector3::ToString() const { return "[" + VectorText(firstValue) + ", " + VectorText(secondValue) + "]"; }

}  // namespace Brightwell
