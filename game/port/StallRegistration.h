#pragma once

namespace Brightwell::HarborFalcon {

// Registers the market stalls' components (StallBehavior, its ResourceIndicator badge) and their upgrade
// kind (StallUpgrade). The upgrade kind must be known before the upgrades database is read;
// calling it again is harmless.
void RegisterStallTypes();

}  // namespace Brightwell::HarborFalcon
