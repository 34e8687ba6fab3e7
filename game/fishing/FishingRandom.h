#pragma once

#include <cstdint>

#include "engine/core/Random.h"

namespace Brightwell::HarborFalcon::Fishing {

// The fishing spot's own stream of draws (requests, rewards, where the fish swim). Kept apart
// from the shared stream so that a fishing spot opening in a port never changes how the rest
// of the port plays: its customers, ships and stalls draw what they drew before. Seeded at its
// first draw from the run's effects stream, so a run's seed still fixes it.
class FishingRandom {
public:
    static float Value() { return Stream().Value(); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    // Tests: unseeded again.
    static void ResetState();

private:
    static engine::RandomGenerator& Stream();
};

}  // namespace Brightwell::HarborFalcon::Fishing
