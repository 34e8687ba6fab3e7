/*
 * Range draws, clamping, checked division and text for a pair of floats.
 */
#include "framework/core/DuoFloat.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/core/InvariantFormat.h"

namespace Brightwell {

float DuoFloat::RandomBetween() const { return engine::Random::Range(firstValue, secondValue); }

float DuoFloat::Clamp(float value) const {
    // NaN fails both comparisons and comes out as secondValue.
    if (value < firstValue) return firstValue;
    return value < secondValue ? value : secondValue;
}

DuoFloat DuoFloat::operator/(const DuoFloat& o) const {
    // Both divisors are tested before either division, because float division by zero would
    // quietly give infinity or NaN.
    if (o.firstValue == 0 || o.secondValue == 0) throw std::domain_error("Attempted to divide by zero.");
    return {firstValue / o.firstValue, secondValue / o.secondValue};
}

std::string DuoFloat::ToString() const {
    return "(" + InvariantFormat::OneDecimal(firstValue, 7) + ", " + InvariantFormat::OneDecimal(secondValue, 7) + ")";
}

}  // namespace Brightwell
