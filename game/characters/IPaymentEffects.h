#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Brightwell::HarborFalcon {

class BuyingPoint;

// What the player's payments look and sound like: for each payment into a point, the money
// particle from `from` to the point and the money sound. Answered by the money effects.
class IPaymentEffects {
public:
    static constexpr const char* kCollaboratorName = "IPaymentEffects";
    virtual ~IPaymentEffects() = default;
    virtual void OnMoneyPaid(BuyingPoint& point, std::int32_t amount, engine::Vector3 from) = 0;
};

}  // namespace Brightwell::HarborFalcon
