#pragma once

// The milestones the automatic player plays towards, as a player would tell them.
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierUnlockZone.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/UpgradesController.h"

namespace test_support {

// The first world's travel point is open: its lock is off and the pad that leads on is armed.
inline bool TravelPointOpen() {
    using namespace Brightwell::HarborFalcon;
    if (!LevelController::IsLevelLoaded() || LevelController::LevelNumber() != 1) return false;
    if (!ExperienceController::IsItemUnlocked(LockedByXPItem::Level2)) return false;
    HarborBehavior* harbor = LevelController::Harbor();
    PierUnlockZone* pad = harbor ? harbor->pierUnlockZone.Get() : nullptr;
    return pad && pad->IsArmed();
}

// In the second world, its first dock trades: the dock's worker, boat and container are bought.
inline bool SecondWorldTrading() {
    using namespace Brightwell::HarborFalcon;
    if (!LevelController::IsLevelLoaded() || LevelController::LevelNumber() != 2) return false;
    for (UpgradeType type :
         {UpgradeType::PierWorkers_L2_D1_N1, UpgradeType::Boat_L2_D1_N1, UpgradeType::PierContainer_L2_D1_N1}) {
        const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(type);
        if (!upgrade || upgrade->UpgradeLevel() < 1) return false;
    }
    return true;
}

}  // namespace test_support
