#pragma once

namespace Brightwell::HarborFalcon {

// Registers the money stack's component, its bill components and its layout asset under the
// names data files use. Its records are the framework's SimpleIntSave. Calling it again is
// harmless.
void RegisterMoneyStackTypes();

}  // namespace Brightwell::HarborFalcon
