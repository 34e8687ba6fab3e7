#pragma once

namespace Brightwell::HarborFalcon {

// Everything the game registers before its first scene loads: engine components, every
// subsystem's components, data assets and save record types, and the start-up hooks. The app
// and the end-to-end tests call this once; it is idempotent.
void RegisterGame();

}  // namespace Brightwell::HarborFalcon
