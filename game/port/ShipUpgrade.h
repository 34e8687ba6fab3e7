#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "game/progression/ISpreadsheetParse.h"

#include "game/economy/ResourceType.h"
#include "game/port/ShipPartData.h"
#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/MultiChoiceUpgrade.h"

namespace Brightwell::HarborFalcon {

// One purchase of a dock's boat: the options offered (a hull or parts, three of them), the
// fish the dock works from this stage on and how the choice is made.
class ShipStage : public BaseUpgradeStage {
public:
    ResourceType basicResource = ResourceType::None;
    std::string rvEventName;   // the reward name of the video that buys an option instead of money
    bool isAutomatic = false;  // the first option goes in without the choice page
    std::vector<ShipPartData> choiceData;

    ResourceType BasicResource() const { return basicResource; }
    const std::string& RVEventName() const { return rvEventName; }
    bool IsAutomatic() const { return isAutomatic; }
    const std::vector<ShipPartData>& ChoiceData() const { return choiceData; }
    // -1 when the record is not one of this stage's options.
    std::int32_t IndexOf(const ShipPartData* data) const;

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("basicResource", basicResource);
        v("rvEventName", rvEventName);
        v("isAutomatic", isAutomatic);
        v("choiceData", choiceData);
    }
};

// A dock's boat. Stage i holds the options of the purchase that raises the level from i, the
// option taken is recorded per level, and the ship is rebuilt from those records.
class ShipUpgrade : public MultiChoiceUpgrade<ShipStage>, public ISpreadsheetParse {
public:
    // Its stages are authored as they are; imported tables are not read.
    void ParseSpreadsheetData(TableSettings&) override {}
    using Stage = ShipStage;

    // The starting hull (stage 0, option 0) counts as bought on a new game.
    bool hasInitialBody = false;

    void Initialise() override;
    const MultiUpgradeData* GetMultiUpgradeData(std::int32_t upgradeLevel, std::int32_t data) const override {
        return GetShipPartData(upgradeLevel, data);
    }
    // Null when the level or the option is outside the data.
    const ShipPartData* GetShipPartData(std::int32_t upgradeLevel, std::int32_t choice) const;
    const ShipStage* ShipStageAt(std::int32_t index) const;
    // The stage of the last purchase (the first stage before any): the dock's fish comes from it.
    const ShipStage* GetPrevUpgradeStage() const;
    // The stage the next purchase takes its options from; null when the level is outside the list.
    const ShipStage* StageBeingBought() const { return ShipStageAt(UpgradeLevel()); }
    void ParseSpreadsheetData() {}

    bool HasInitialBody() const { return hasInitialBody; }

    template <class V>
    void Fields(V& v) {
        MultiChoiceUpgrade<ShipStage>::Fields(v);
        v("hasInitialBody", hasInitialBody);
    }
};

}  // namespace Brightwell::HarborFalcon
