#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class PurchaseZoneBehavior;

// On a zone's animated child: relays the animation event at the end of the hide animation
// ("OnHideAnimEnded") to the zone.
class PurchaseZoneAnimHelper : public engine::Component {
public:
    engine::Ref<PurchaseZoneBehavior> purchaseZone;

    template <class V>
    void Fields(V& v) {
        v("purchaseZone", purchaseZone);
    }

    void Awake() override;
    void OnHideAnimEnded();
};

}  // namespace Brightwell::HarborFalcon
