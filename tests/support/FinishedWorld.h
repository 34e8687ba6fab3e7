#pragma once

// The first world finished at a stroke, by the developer operations, on a running game that
// has its level loaded: the level at the world's cap with its points, every stage of the
// world's docks and venues bought (every worker hired), every dock open. The game builds all
// of it from the save on its next start, as it would for a player who got there.
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceDatabase.h"
#include "game/progression/UpgradesController.h"

namespace test_support {

inline void FinishFirstWorld() {
    using namespace Brightwell::HarborFalcon;
    if (const ExperienceDatabase* table = ExperienceController::Instance()->Database()) {
        const int cap = table->GetMaxExpLevelForWorld(1);
        ExperienceController::SetCurrentLevel(cap);
        ExperienceController::SetExperiencePoints(table->GetMaxXpPointForWorld(1));
    }
    UpgradesController::MaxOutEntireHarbor();
    if (HarborBehavior* harbor = LevelController::Harbor()) harbor->UnlockDockDev(2);
}

}  // namespace test_support
