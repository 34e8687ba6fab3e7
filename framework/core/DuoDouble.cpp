/*
 * Draws, clamps, divides and prints pairs of doubles. Random draws share one generator, created on
 * first need or replaced by SeedRandom, so each draw advances the sequence for all pairs.
 */
#include "framework/core/DuoDouble.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/core/InvariantFormat.h"

namespace Brightwell {

namespace {

std::unique_ptr<engine::RandomGenerator>& Generator() {
    static std::unique_ptr<engine::RandomGenerator> generator;
    return generator;
}

engine::RandomGenerator& Random() {
    auto& g = Generator();
    if (!g) {
        // The seed comes from the engine's own random source; calling SeedRandom beforehand avoids
        // this draw and makes the sequence repeatable.
        const int seed = engine::Random::Range(0, std::numeric_limits<int>::max());
        g = std::make_unique<engine::RandomGenerator>(static_cast<uint32_t>(seed));
    }
    return *g;
}

// 53 random bits over 2^53: uniform in [0, 1), never 1.
double NextUnit() {
    engine::RandomGenerator& g = Random();
    const uint64_t high = g.NextUInt() >> 5;  // 27 bits
    const uint64_t low = g.NextUInt() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

}  // namespace

// Works for a reversed pair too: (5, 2) with a unit of 0.5 gives 3.5.
double DuoDouble::RandomBetween() const { return firstValue + NextUnit() * (secondValue - firstValue); }

double DuoDouble::Clamp(double value) const {
    // The lower bound is tested first, so the pair should be ascending: (5, 2) turns 3 into 5. NaN
    // fails both comparisons and gives secondValue.
    if (value < firstValue) return firstValue;
    return value < secondValue ? value : secondValue;
}

DuoDouble DuoDouble::operator/(const DuoDouble& o) const {
    // Floating-point division by zero would quietly yield infinity or NaN, so either zero throws
    // before dividing.
    if (o.firstValue == 0 || o.secondValue == 0) throw std::domain_error("Attempted to divide by zero.");
    return {firstValue / o.firstValue, secondValue / o.secondValue};
}

std::string DuoDouble::ToString() const {
    return "(" + InvariantFormat::OneDecimal(firstValue, 15) + ", " + InvariantFormat::OneDecimal(secondValue, 15) +
           ")";
}

void DuoDouble::SeedRandom(uint32_t seed) { Generator() = std::make_unique<engine::RandomGenerator>(seed); }

}  // namespace Brightwell
