#pragma once

namespace Brightwell::HarborFalcon {

// Registers the container dock's components (ContainerBehavior, CarAnimationHelper) and its
// upgrade kind (ContainerUpgrade). The upgrade kind must be known before the upgrades database
// is read; calling it again is harmless.
void RegisterContainerTypes();

}  // namespace Brightwell::HarborFalcon
