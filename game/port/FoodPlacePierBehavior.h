#pragma once

#include <cstdint>

#include "game/port/VenuePierBehavior.h"

namespace Brightwell::HarborFalcon {

// The third dock of a world, beside the food place (fillet station, chef bar, tables, waiters,
// customers come with the food-place station).
class FoodPlacePierBehavior final : public VenuePierBehavior {
public:
    static constexpr std::int32_t TUTORIAL_ID = 3;

    FoodPlacePierBehavior() : VenuePierBehavior(TUTORIAL_ID) {}

    engine::GameObject* FoodPlace() const { return venue_.Get(); }

    template <class V>
    void Fields(V& v) {
        PierBehavior::Fields(v);
        v("foodPlaceBehavior", venue_);
    }
};

}  // namespace Brightwell::HarborFalcon
