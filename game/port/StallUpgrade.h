#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/ISpreadsheetParse.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// One stall model: the stall object it brings (a bigger stall holds more).
class StallUpgradeStage : public BaseUpgradeStage {
public:
    engine::TemplateRef prefab;

    const engine::TemplateRef& Prefab() const { return prefab; }

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("prefab", prefab);
    }
};

// The upgrade kind of market stalls: each bought stage replaces the stall object, which its
// slot does. Prices come from the shared table; nothing is read per kind.
class StallUpgrade : public Upgrade<StallUpgradeStage>, public ISpreadsheetParse {
public:
    // Its stages are authored as they are; imported tables are not read.
    void ParseSpreadsheetData(TableSettings&) override {}
    using StallUpgradeStage = HarborFalcon::StallUpgradeStage;

    void Initialise() override {}
};

}  // namespace Brightwell::HarborFalcon
