#pragma once

namespace Brightwell::HarborFalcon {

// Connects AnalyticsController to the game's events (dock opened, purchase-zone spending,
// worker, container and ship upgrades), after whatever listens already. Installing again
// replaces analytics' connections, so each event still reaches analytics once.
void InstallAnalyticsHooks();

}  // namespace Brightwell::HarborFalcon
