#pragma once

namespace Brightwell::HarborFalcon {

// The people's figures, their looks and the palette they share.
void RegisterPeopleTypes();

}  // namespace Brightwell::HarborFalcon
