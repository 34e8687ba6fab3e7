#pragma once

namespace Brightwell::HarborFalcon {

// Registers the crew's component types (the worker kinds, their animation handler and the
// workers manager), the workers upgrade asset (PierWorkersUpdate) and the workers' behaviour-tree
// tasks. Calling it again is harmless.
void RegisterWorkerComponents();

// Connects the crew to the docks' and the level controller's seams: each dock's crew calls reach
// the WorkersManager on the dock's `workerManager` object, and the level load and teardown reach
// ActiveWorkers and the worker pools. Call after anything that resets those seams.
void InstallWorkerHooks();

}  // namespace Brightwell::HarborFalcon
