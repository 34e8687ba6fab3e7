#pragma once

#include <cstdint>

#include "engine/core/Math.h"

// Seedable random numbers with the engine's range rules: float ranges include both ends, integer
// ranges exclude the upper one. The generator is PCG32 and every mapping from raw bits to a value
// is our own integer or IEEE arithmetic (no standard distributions, no sin/cos), so a seed gives the
// same sequence on every platform and compiler.
namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) { InitState(seed); }

    void InitState(std::uint32_t seed);

    // Next raw 32 bits of the stream.
    std::uint32_t NextUInt();

    // Uniform in [0, 1], both ends included.
    float Value() { return UnitFromBits(NextUInt()); }
    // Uniform between min and max, both included; min > max is fine (the result lies between them).
    float Range(float min, float max) { return MapRange(min, max, Value()); }
    // min == max: min. min < max: [min, max). min > max: (max, min].
    int Range(int min, int max);
    // A point on the unit sphere's surface (length 1).
    Vector3 OnUnitSphere();
    // A point inside or on the unit circle (length <= 1).
    Vector2 InsideUnitCircle();

    // The mappings Value and Range(float) use, public so that their ends can be checked at the extreme
    // raw values instead of hoping a draw hits them.
    static float UnitFromBits(std::uint32_t bits);
    // min at t == 0, exactly max at t == 1, never outside [min, max] (or [max, min]).
    static float MapRange(float min, float max, float t);

private:
    // Uniform in [0, span) without modulo bias; span >= 1.
    std::uint32_t Below(std::uint32_t span);

    std::uint64_t state_ = 0;
};

// The game's shared stream. Main thread only: jobs and workers that need randomness own a
// RandomGenerator.
class Random {
public:
    // Seeds the shared stream and, from the same seed, the effects' stream.
    static void InitState(std::uint32_t seed);
    static float Value() { return Shared().Value(); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static Vector3 OnUnitSphere() { return Shared().OnUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }

private:
    static RandomGenerator& Shared();
};

// The stream of what is only seen and heard (the paths of bursting bills and flying coins): kept
// apart from the shared one, so that an effect changed or added never changes how the game
// plays. Seeded by Random::InitState. Main thread only.
class EffectsRandom {
public:
    static float Value() { return Stream().Value(); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static Vector3 OnUnitSphere() { return Stream().OnUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }

private:
    friend class Random;
    static RandomGenerator& Stream();
};

}  // namespace engine
