/*
 * Finds the stages and options of a boat by index and marks the starting hull as bought on a new
 * game. Lookups answer null or -1 when out of range, so callers test the result.
 */
#include "game/port/ShipUpgrade.h"

#include "framework/save/SaveController.h"

namespace Brightwell::HarborFalcon {

std::int32_t ShipStage::IndexOf(const ShipPartData* data) const {
    // Compares addresses, not contents: a copy of an option gives -1.
    for (size_t i = 0; i < choiceData.size(); ++i)
        if (&choiceData[i] == data) return static_cast<std::int32_t>(i);
    return -1;
}

void ShipUpgrade::Initialise() {
    // Only level 0 passes, so a loaded game keeps its recorded choices.
    if (!hasInitialBody || !IsBound() || UpgradeLevel() != 0) return;
    SetUpgradeLevel(1);
    if (multiSave) {
        // Level 0 has no purchase on record; anything there is stale.
        multiSave->Reset();
        multiSave->AddChoice(0);
    }
    SaveController::MarkAsSaveIsRequired();
}

const ShipStage* ShipUpgrade::ShipStageAt(std::int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= upgrades.size()) return nullptr;
    return &upgrades[static_cast<size_t>(index)];
}

const ShipPartData* ShipUpgrade::GetShipPartData(std::int32_t upgradeLevel, std::int32_t choice) const {
    const ShipStage* stage = ShipStageAt(upgradeLevel);
    if (!stage || choice < 0 || static_cast<size_t>(choice) >= stage->choiceData.size()) return nullptr;
    return &stage->choiceData[static_cast<size_t>(choice)];
}

const ShipStage* ShipUpgrade::GetPrevUpgradeStage() const {
    const std::int32_t level = UpgradeLevel();
    // At level 3 this is stage 2; at level 0 it stays stage 0.
    return ShipStageAt(level > 0 ? level - 1 : level);
}

}  // namespace Brightwell::HarborFalcon
