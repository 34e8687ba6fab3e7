#pragma once

#include <cstdint>
#include <string>

namespace Brightwell {

// An authored double range (large money amounts).
class DuoDouble {
public:
    double firstValue = 0;
    double secondValue = 0;

    constexpr DuoDouble() = default;
    constexpr explicit DuoDouble(double value) : firstValue(value), secondValue(value) {}
    constexpr DuoDouble(double first, double second) : firstValue(first), secondValue(second) {}

    // first + r x (second - first), r uniform in [0, 1) from the class-wide generator.
    double RandomBetween() const;
    double Clamp(double value) const;

    DuoDouble operator*(const DuoDouble& o) const { return {firstValue * o.firstValue, secondValue * o.secondValue}; }
    // Throws std::domain_error when a divisor component is zero.
    DuoDouble operator/(const DuoDouble& o) const;
    constexpr bool operator==(const DuoDouble&) const = default;

    std::string ToString() const;

    // The class-wide generator is made on first use, seeded from the engine's shared stream so
    // that a seeded run stays repeatable; this reseeds it (tests).
    static void SeedRandom(uint32_t seed);

    template <class V>
    void Fields(V& v) {
        v("firstValue", firstValue);
        v("secondValue", secondValue);
    }
};

}  // namespace Brightwell
