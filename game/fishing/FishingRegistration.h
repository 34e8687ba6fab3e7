#pragma once

namespace Brightwell::HarborFalcon {

// The fishing spot's components, its fish database, the rod upgrade kind and the tutorial's
// save record, and the spot's answer to the port (IFishing). Idempotent.
void RegisterFishingTypes();

}  // namespace Brightwell::HarborFalcon
