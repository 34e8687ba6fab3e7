#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/ISpreadsheetParse.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// One converter model: how long it takes per fish and the machine object it brings (a bigger
// model also has a bigger output pile).
class ConverterUpgradeStage : public BaseUpgradeStage {
public:
    static constexpr float DEFAULT_CONVERT_DURATION = 1.0f;

    float ingredientConvertDuration = DEFAULT_CONVERT_DURATION;  // seconds per fish
    engine::TemplateRef prefab;

    float IngredientConvertDuration() const { return ingredientConvertDuration; }
    const engine::TemplateRef& Prefab() const { return prefab; }

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("ingredientConvertDuration", ingredientConvertDuration);
        v("prefab", prefab);
    }
};

// The upgrade kind of the machines that turn one item into another: the market's can
// converter and the food place's fillet station. Buying a stage replaces the whole machine,
// which its owner does; the upgrade itself needs no set-up.
class ConverterUpgrade : public Upgrade<ConverterUpgradeStage>, public ISpreadsheetParse {
public:
    // Its stages are authored as they are; imported tables are not read.
    void ParseSpreadsheetData(TableSettings&) override {}
    using ConverterUpgradeStage = HarborFalcon::ConverterUpgradeStage;

    // Prices come from the shared price table; nothing is read per kind.
    void Initialise() override {}
    void ParseSpreadsheetData() {}
};

}  // namespace Brightwell::HarborFalcon
