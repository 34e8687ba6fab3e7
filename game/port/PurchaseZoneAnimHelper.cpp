/*
 * Passes the end of the hide animation from the animated child to its zone; with no zone set, the
 * event is dropped.
 */
#include "game/port/PurchaseZoneAnimHelper.h"

#include "game/port/PurchaseZoneBehavior.h"

namespace Brightwell::HarborFalcon {

void PurchaseZoneAnimHelper::Awake() {
    RegisterMessageHandler("OnHideAnimEnded", [this](const std::string&) { OnHideAnimEnded(); });
}

void PurchaseZoneAnimHelper::OnHideAnimEnded() {
    if (PurchaseZoneBehavior* zone = purchaseZone.Get()) zone->OnHideAnimEnded();
}

}  // namespace Brightwell::HarborFalcon
