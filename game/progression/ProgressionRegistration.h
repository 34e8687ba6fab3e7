#pragma once

namespace Brightwell::HarborFalcon {

// Registers the experience, level-lock and purchase-sequencing types under the names data files
// use: the data assets ExperienceDatabase and UpgradesProgressionDatabase, the lock indicators
// (LockedByXPIndicatorCanvas, LockedByXpIndicatorSign, LockedByXpIndicatorTravel,
// DummyLockedIndicator), and the save record ExperienceSave ("Experience"). The
// ExperienceController component itself is registered by the framework with the game scene's
// services. Call before the save system loads the file; calling it again is harmless.
void RegisterProgressionTypes();

}  // namespace Brightwell::HarborFalcon
