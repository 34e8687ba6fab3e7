#pragma once

namespace Brightwell::HarborFalcon {

// The upgrade windows' pictures, drawn here since the repository holds no image files: the buy
// buttons ("UpgradeButtonActive", "UpgradeButtonDisabled"), the player upgrades' icons
// ("UpgradeIconSpeed", "UpgradeIconCapacity", "UpgradeIconRod") and the premium container's
// preview ("PremiumContainerPreview"). Registering again is harmless.
void RegisterUpgradeWindowSprites();

}  // namespace Brightwell::HarborFalcon
