#pragma once

namespace Brightwell::HarborFalcon {

// Registers the item, storage, transfer-zone, money-stack (RegisterMoneyStackTypes) and counter
// types under the names data files use (components and data assets; the counters' records are
// the framework's SimpleIntSave). The characters that carry stacks are registered with the
// characters. Calling it again is harmless.
void RegisterEconomyComponents();

}  // namespace Brightwell::HarborFalcon
