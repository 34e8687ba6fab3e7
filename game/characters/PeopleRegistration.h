#pragma once

namespace Brightwell::HarborFalcon {

// The people's figures, their looks and the palette they share, and the figures and looks of
// the port's things.
void RegisterPeopleTypes();

}  // namespace Brightwell::HarborFalcon
