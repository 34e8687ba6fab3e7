#pragma once

namespace Brightwell::HarborFalcon {

// Registers the buying-point save record and the component types of the purchase zones, the
// premium zone, the upgrade booth and its entrance for scene files. Call it before the save
// file loads (its record type must be known then); calling it again is harmless.
void RegisterPurchaseZoneComponents();

}  // namespace Brightwell::HarborFalcon
