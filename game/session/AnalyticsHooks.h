#pragma once

namespace Brightwell::HarborFalcon {

// Connects the port's event seams (dock opened, purchase-zone spending, worker, container and
// ship upgrades) to AnalyticsController. Each seam keeps whatever was installed before: the
// analytics call runs after it.
void InstallAnalyticsHooks();

}  // namespace Brightwell::HarborFalcon
