#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/DataAsset.h"
#include "game/progression/IUpgradePurchaseZone.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

// Another upgrade's level that a step needs under the new rule.
struct Requirement {
    HarborFalcon::UpgradeType upgradeType = HarborFalcon::UpgradeType::None;
    std::int32_t upgradeLevel = 0;

    HarborFalcon::UpgradeType UpgradeType() const { return upgradeType; }
    std::int32_t UpgradeLevel() const { return upgradeLevel; }

    template <class V>
    void Fields(V& v) {
        v("upgradeType", upgradeType);
        v("upgradeLevel", upgradeLevel);
    }
};

// One step of a level's purchase sequence: the zone of `upgradeType` offering the stage that
// takes the upgrade to `upgradeLevel`. A None step is an empty placeholder.
struct UpgradeProgressionStage {
    std::string name;                  // a label only: "{index}:{type} #{level}"
    std::int32_t nextStepsAmount = 1;  // old rule: further steps offered while this one is current
    HarborFalcon::UpgradeType upgradeType = HarborFalcon::UpgradeType::None;
    std::int32_t upgradeLevel = 0;
    LockedByXPItem requiredXPItem = LockedByXPItem::None;
    std::vector<Requirement> requirements;  // new rule only
    bool focusCamera = false;
    bool navigationArrow = false;  // old rule only
    bool isSkippable = false;
    bool isControlledByTutorial = false;

    // Not authored: linked when the level's zones are prepared.
    UpgradePurchaseZoneRef purchaseZone;

    std::int32_t NextStepsAmount() const { return nextStepsAmount; }
    HarborFalcon::UpgradeType UpgradeType() const { return upgradeType; }
    std::int32_t UpgradeLevel() const { return upgradeLevel; }
    LockedByXPItem RequiredXPItem() const { return requiredXPItem; }
    const std::vector<Requirement>& Requirements() const { return requirements; }
    bool FocusCamera() const { return focusCamera; }
    bool NavigationArrow() const { return navigationArrow; }
    bool IsSkippable() const { return isSkippable; }
    bool IsControlledByTutorial() const { return isControlledByTutorial; }
    IUpgradePurchaseZone* PurchaseZone() const { return purchaseZone.Get(); }
    void SetPurchaseZone(IUpgradePurchaseZone* zone) { purchaseZone = zone; }

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("nextStepsAmount", nextStepsAmount);
        v("upgradeType", upgradeType);
        v("upgradeLevel", upgradeLevel);
        v("requiredXPItem", requiredXPItem);
        v("requirements", requirements);
        v("focusCamera", focusCamera);
        v("navigationArrow", navigationArrow);
        v("isSkippable", isSkippable);
        v("isControlledByTutorial", isControlledByTutorial);
    }
};

// A level's purchase sequence. The old rule walks the steps like a path; the new rule offers
// every step whose requirements are met.
class UpgradesProgressionDatabase final : public engine::DataAsset {
public:
    std::vector<UpgradeProgressionStage> progressionStages;
    std::vector<HarborFalcon::UpgradeType> ignoreUpgrades;  // never held back
    bool oldSystem = false;
    bool debugMode = false;  // every zone offers itself

    const std::vector<UpgradeProgressionStage>& ProgressionStages() const { return progressionStages; }
    const std::vector<HarborFalcon::UpgradeType>& IgnoreUpgrades() const { return ignoreUpgrades; }
    bool OldSystem() const { return oldSystem; }
    bool DebugMode() const { return debugMode; }

    // Rewrites every step's label from its index, type and level ("3:Boat_L1_D1_N1 #2").
    void RenameStages();

    template <class V>
    void Fields(V& v) {
        v("progressionStages", progressionStages);
        v("ignoreUpgrades", ignoreUpgrades);
        v("oldSystem", oldSystem);
        v("debugMode", debugMode);
    }
};

}  // namespace Brightwell::HarborFalcon
