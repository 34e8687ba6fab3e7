#pragma once

namespace Brightwell::HarborFalcon {

// Registers the item, storage, character-accessor and counter types under the names data files
// use (components and data assets; the counters' records are the framework's SimpleIntSave).
// Calling it again is harmless.
void RegisterEconomyComponents();

}  // namespace Brightwell::HarborFalcon
