/*
 * Keeps the two sound names and fills the one set of sources that pick and place clicks share.
 */
#include "game/characters/PlayerStorageAudioHandler.h"

#include <utility>

namespace Brightwell::HarborFalcon {

void PlayerStorageAudioHandler::Init(int sourcesAmount, std::string pick_, std::string place_) {
    pickSound = std::move(pick_);
    placeSound = std::move(place_);
    sources.Init(sourcesAmount);
}

}  // namespace Brightwell::HarborFalcon
