#pragma once

#include "game/port/ConverterUpgrade.h"
#include "game/progression/ISpreadsheetParse.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// One chef bar: how long the chef works on one fillet and the bar object it brings (a bigger
// bar has more room). A stage of the same make as a converter's.
class FoodPlaceUpgradeStage : public ConverterUpgradeStage {};

// The chef bar's upgrade. Buying a stage replaces the whole bar, which the food place does;
// the upgrade itself needs no set-up.
class FoodPlaceUpgrade : public Upgrade<FoodPlaceUpgradeStage>, public ISpreadsheetParse {
public:
    // Its stages are authored as they are; imported tables are not read.
    void ParseSpreadsheetData(TableSettings&) override {}
    void Initialise() override {}
    void ParseSpreadsheetData() {}
};

}  // namespace Brightwell::HarborFalcon
