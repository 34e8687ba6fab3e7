#pragma once

namespace Brightwell::HarborFalcon {

// The game's screens answer the bridge's automatic sea-parcel offer (ISeaParcelScreens): the
// reward window, the main game screen, whether the skin store is open, and the sea-parcel
// button.
void AnswerSeaParcelScreens();

}  // namespace Brightwell::HarborFalcon
