#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Brightwell::HarborFalcon {

class PurchaseZoneBehavior;

// The money can a purchase zone offers (a rewarded video pays its amount into the zone).
// Nobody answers yet: the money-can offers are not built, so no zone offers one.
class IMoneyRVOffers {
public:
    static constexpr const char* kCollaboratorName = "IMoneyRVOffers";
    virtual ~IMoneyRVOffers() = default;
    // Switches off the can on offer anywhere, then offers a new one at `position` worth
    // `amount`; the zone's remaining price goes to the money-can tutorial. Returns the can's
    // object (kept by the zone) or null.
    virtual engine::GameObject* SuggestMoneyRV(PurchaseZoneBehavior& zone, engine::Vector3 position,
                                               std::int32_t amount, std::int32_t remainingPrice) = 0;
    // Switches one offered can off.
    virtual void DisableMoneyRV(engine::GameObject* can) = 0;
};

}  // namespace Brightwell::HarborFalcon
