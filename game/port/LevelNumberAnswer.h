#pragma once

namespace Brightwell::HarborFalcon {

// The docks and the market read the loaded world's number through their base
// (ILevelNumber); the level controller answers it with its own LevelNumber.
void AnswerLevelNumber();

}  // namespace Brightwell::HarborFalcon
