#pragma once

namespace Brightwell::HarborFalcon {

// The tutorials' save record type, before SaveController::Initialise loads the file, the dock
// tutorials' component types and the market dock tutorial's gate on the market customers. Calling it again is harmless.
void RegisterTutorialTypes();

}  // namespace Brightwell::HarborFalcon
