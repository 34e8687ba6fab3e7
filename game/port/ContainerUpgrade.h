#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/ISpreadsheetParse.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// One container size: the container object it brings and how long the crane keeps a full one
// away before it comes back empty.
class ContainerStage : public BaseUpgradeStage {
public:
    static constexpr float DEFAULT_DELIVERING_TIME = 4.0f;

    engine::TemplateRef prefab;
    float deliveringTime = DEFAULT_DELIVERING_TIME;

    const engine::TemplateRef& Prefab() const { return prefab; }
    float DeliveringTime() const { return deliveringTime; }

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("prefab", prefab);
        v("deliveringTime", deliveringTime);
    }
};

// The container dock's upgrade kind: each bought stage swaps the container for a bigger one.
// It needs no set-up of its own.
class ContainerUpgrade : public Upgrade<ContainerStage>, public ISpreadsheetParse {
public:
    // Its stages are authored as they are; imported tables are not read.
    void ParseSpreadsheetData(TableSettings&) override {}
    void Initialise() override {}
};

}  // namespace Brightwell::HarborFalcon
