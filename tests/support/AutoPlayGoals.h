#pragma once

// The milestones the automatic player plays towards, as a player would tell them.
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/PierUnlockZone.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/LockedByXpIndicatorTravel.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"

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

// Every step of the loaded world's sequence is bought.
inline bool WorldBoughtOut() {
    using namespace Brightwell::HarborFalcon;
    for (const UpgradeProgressionStage& s : UpgradesProgression::ProgressionStages()) {
        if (s.upgradeType == UpgradeType::None) continue;
        const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(s.upgradeType);
        if (!upgrade || upgrade->UpgradeLevel() < s.upgradeLevel) return false;
    }
    return !UpgradesProgression::ProgressionStages().empty();
}

// The first world is done but its travel point is not on the map: the lock is off, every step
// is bought, and the travel sign has not appeared. During play the third dock's tutorial shows
// the sign; without it (tests leave tutorials off) the next start does, as it does for any game
// past the sign's level. A person closes the game and opens it again.
inline bool TravelWaitsForARestart() {
    using namespace Brightwell::HarborFalcon;
    if (!LevelController::IsLevelLoaded() || LevelController::LevelNumber() != 1 || TravelPointOpen()) return false;
    HarborBehavior* harbor = LevelController::Harbor();
    const auto* sign = harbor ? harbor->nextWorldTravelPoint.Get() : nullptr;
    return ExperienceController::IsItemUnlocked(LockedByXPItem::Level2) && WorldBoughtOut() && sign &&
           !sign->GetGameObject()->ActiveInHierarchy();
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
