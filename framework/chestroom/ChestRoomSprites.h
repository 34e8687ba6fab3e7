#pragma once

namespace Brightwell {

// The chest room's pictures: "ChestClosed", "ChestKey" and "ChestKeySpent", drawn in code
// once (the repository holds no image files).
void RegisterChestRoomSprites();

}  // namespace Brightwell
