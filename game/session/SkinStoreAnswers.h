#pragma once

#include "framework/store/StoreProduct.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon {

// The skin store answers the player (ISelectedSkin: the model to wear) and the level
// controller (ISkinBoosts: the boost of the selected skin) from its selection.
void AnswerSkinStore();

// What a skin gives the level's boost step; a product that is not a player skin gives nothing.
bool SkinBoostOf(const StoreProduct* product, LevelController::SkinBoost& out);

}  // namespace Brightwell::HarborFalcon
