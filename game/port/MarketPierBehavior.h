#pragma once

#include <cstdint>

#include "game/port/VenuePierBehavior.h"

namespace Brightwell::HarborFalcon {

// The second dock of a world, beside the fish market (converter, stalls, counter, traders,
// customers come with the market station).
class MarketPierBehavior final : public VenuePierBehavior {
public:
    static constexpr std::int32_t TUTORIAL_ID = 2;

    MarketPierBehavior() : VenuePierBehavior(TUTORIAL_ID) {}

    engine::GameObject* Marketplace() const { return venue_.Get(); }

    template <class V>
    void Fields(V& v) {
        PierBehavior::Fields(v);
        v("marketplaceBehavior", venue_);
    }
};

}  // namespace Brightwell::HarborFalcon
