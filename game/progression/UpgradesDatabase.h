#pragma once

#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/FieldRule.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradePricesTable.h"

namespace Brightwell::HarborFalcon {

// Every upgrade asset of the game, both worlds, and the table of their location prices.
class UpgradesDatabase final : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<BaseUpgrade>> upgrades;
    engine::AssetRef<UpgradePricesTable> priceTable;

    std::vector<engine::AssetRef<BaseUpgrade>>& Upgrades() { return upgrades; }
    const UpgradePricesTable* PriceTable() const { return priceTable.Get(); }

    template <class V>
    void Fields(V& v) {
        v("upgrades", upgrades, engine::FieldRule::Required);
        v("priceTable", priceTable, engine::FieldRule::Required);
    }
};

}  // namespace Brightwell::HarborFalcon
