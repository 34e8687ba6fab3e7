#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Brightwell::HarborFalcon {

// One standing spot in front of a stall. The stall owns its spots and hands them out to the
// customers that come to it.
struct MarketCustomerPositionData {
    engine::Ref<engine::Transform> customerPosition;
    bool isOcupied = false;

    // The spot's world position; the origin when its transform is missing.
    engine::Vector3 CustomerPosition() const {
        const engine::Transform* t = customerPosition.Get();
        return t ? t->Position() : engine::Vector3::Zero();
    }

    template <class V>
    void Fields(V& v) {
        v("customerPosition", customerPosition);
        v("isOcupied", isOcupied);
    }
};

}  // namespace Brightwell::HarborFalcon
