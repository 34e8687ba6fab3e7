#pragma once

namespace Brightwell::HarborFalcon {

// The docks and the market read the loaded world's number through their base
// (ILevelNumber), the experience its cap (IExperienceWorld); the level controller answers both
// with its own LevelNumber.
void AnswerLevelNumber();

}  // namespace Brightwell::HarborFalcon
