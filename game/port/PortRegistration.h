#pragma once

namespace Brightwell::HarborFalcon {

// The port's components (the port, its docks, the unlock zone and the small dock helpers) and
// the prefab upgrade kind, for the level scenes. Idempotent.
void RegisterPortComponents();

}  // namespace Brightwell::HarborFalcon
