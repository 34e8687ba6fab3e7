#pragma once

namespace Brightwell::HarborFalcon {

// Registers the can converter's component (ConverterBehavior) and its upgrade kind
// (ConverterUpgrade). The upgrade kind must be known before the upgrades database is read;
// calling it again is harmless.
void RegisterConverterTypes();

}  // namespace Brightwell::HarborFalcon
