#pragma once

namespace Brightwell::HarborFalcon {

// The people's figures and looks, and the models' types below.
void RegisterPeopleTypes();

// The port's things' figures and looks and the palette everyone shares: what the templates
// of goods, ships and stations need besides their behaviours.
void RegisterModelTypes();

}  // namespace Brightwell::HarborFalcon
