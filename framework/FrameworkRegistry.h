#pragma once

namespace Brightwell {

// Registers every framework component and data asset type under the name scene and asset
// files use. The app and tests call it once before loading data; calling it again is harmless.
void RegisterFrameworkComponents();

}  // namespace Brightwell
