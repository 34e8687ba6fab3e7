#include "framework/core/DuoInt.h"

#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Random.h"

namespace Brightwell {

namespace {

// Wrapping like the 32-bit arithmetic the authored values were tuned with, without the
// undefined behaviour of signed overflow.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

int32_t DuoInt::RandomBetween() const {
    // The engine's integer range leaves out its upper end; the top of the int range has no
    // "second + 1", so there the upper end is simply not reachable.
    if (secondValue == std::numeric_limits<int32_t>::max()) return engine::Random::Range(firstValue, secondValue);
    return engine::Random::Range(firstValue, secondValue + 1);
}

int32_t DuoInt::Clamp(int32_t value) const {
    if (value < firstValue) return firstValue;
    return value < secondValue ? value : secondValue;
}

DuoInt DuoInt::operator*(const DuoInt& o) const {
    return {Wrap(int64_t{firstValue} * o.firstValue), Wrap(int64_t{secondValue} * o.secondValue)};
}

DuoInt DuoInt::operator/(const DuoInt& o) const {
    if (o.firstValue == 0 || o.secondValue == 0) throw std::domain_error("Attempted to divide by zero.");
    return {Wrap(int64_t{firstValue} / o.firstValue), Wrap(int64_t{secondValue} / o.secondValue)};
}

std::string DuoInt::ToString() const { return fmt::format("({}, {})", firstValue, secondValue); }

}  // namespace Brightwell
