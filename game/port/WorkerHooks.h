#pragma once

namespace Brightwell::HarborFalcon {

// Connects the crew to the docks' and the level controller's seams: each dock's crew calls reach
// the WorkersManager on the dock's `workerManager` object, and the level load and teardown reach
// ActiveWorkers and the worker pools. Call after anything that resets those seams.
void InstallWorkerHooks();

}  // namespace Brightwell::HarborFalcon
