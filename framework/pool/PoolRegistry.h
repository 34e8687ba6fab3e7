#pragma once

namespace Brightwell {

// Registers the pool components with the component registry (scene files name them).
// Calling it again is harmless.
void RegisterPoolComponents();

}  // namespace Brightwell
