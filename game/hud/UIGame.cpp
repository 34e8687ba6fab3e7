#include "game/hud/UIGame.h"

namespace Brightwell::HarborFalcon {

void UIGame::Init() {}

void UIGame::Show() {}

// The game screen has no closing animation.
void UIGame::Hide() { DisableCanvas(); }

}  // namespace Brightwell::HarborFalcon
