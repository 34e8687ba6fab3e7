#pragma once

#include <vector>
#include "game/progression/ISpreadsheetParse.h"

#include "engine/core/Math.h"
#include "game/characters/WorkerType.h"
#include "game/progression/BaseUpgradeStage.h"
#include "game/progression/Upgrade.h"

namespace Brightwell::HarborFalcon {

// One stage of a workers upgrade: the kind of every worker present at it, in the order of the
// location's spawn points, and where the upgrade text shows above a replaced worker.
class PierWorkersCase : public BaseUpgradeStage {
public:
    std::vector<WorkerType> workers;
    engine::Vector3 upgradeTextOffset;

    template <class V>
    void Fields(V& v) {
        BaseUpgradeStage::Fields(v);
        v("workers", workers);
        v("upgradeTextOffset", upgradeTextOffset);
    }
};

// A location's workers upgrade (docks, market place, food place).
class PierWorkersUpdate : public Upgrade<PierWorkersCase>, public ISpreadsheetParse {
public:
    // Its stages are authored as they are; imported tables are not read.
    void ParseSpreadsheetData(TableSettings&) override {}
    using PierWorkersCase = HarborFalcon::PierWorkersCase;

    void Initialise() override {}
    void ParseSpreadsheetData() {}
};

}  // namespace Brightwell::HarborFalcon
