/*
 * Serves all fishing draws from one generator, which Stream seeds on the first draw after start or
 * after ResetState.
 */
#include "game/fishing/FishingRandom.h"

#include <limits>

#include "engine/core/ProcessState.h"

namespace Brightwell::HarborFalcon::Fishing {

namespace {
engine::RandomGenerator stream;
bool seeded = false;
const bool kStateRegistered =
    engine::ProcessState::Register("FishingRandom", &FishingRandom::ResetState, engine::ProcessState::Services);
}  // namespace

// Clearing the flag is enough: the next draw seeds the generator again.
void FishingRandom::ResetState() { seeded = false; }

engine::RandomGenerator& FishingRandom::Stream() {
    if (!seeded) {
        seeded = true;
        stream.InitState(static_cast<std::uint32_t>(engine::EffectsRandom::Range(0, std::numeric_limits<int>::max())));
    }
    return stream;
}

}  // namespace Brightwell::HarborFalcon::Fishing
