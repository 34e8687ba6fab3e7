#pragma once

namespace Brightwell::HarborFalcon {

// Registers the crew's component types (the worker kinds, their animation handler and the
// workers manager), the workers upgrade asset (PierWorkersUpdate) and the workers' behaviour-tree
// tasks. Calling it again is harmless.
void RegisterWorkerComponents();

}  // namespace Brightwell::HarborFalcon
