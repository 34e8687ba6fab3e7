#pragma once

namespace Brightwell::HarborFalcon {

// The tutorials' save record type; before SaveController::Initialise loads the file.
void RegisterTutorialTypes();

}  // namespace Brightwell::HarborFalcon
