/*
 * Replaces the authored upgrade prices with remote ones: each table row is built into a price
 * array and handed to the upgrade of its type, and the zones redraw once, after the last row.
 */
#include "game/session/UpgradesNTesting.h"

#include "engine/core/Log.h"
#include "game/progression/UpgradePricesTable.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"
#include "services/remote/DVR.h"

namespace Brightwell::HarborFalcon {

UpgradesNTesting::UpgradesNTesting(std::shared_ptr<const UpgradePricesTable> table) : table(std::move(table)) {}

void UpgradesNTesting::OnNTestingVariablesLoaded() {
    // Set before the table is looked up, so IsLoaded is true even when there was no table and no
    // price changed.
    isLoaded = true;
    engine::Log::Info("[NTesting]: UpgradesNTesting variables loaded");
    const std::shared_ptr<const UpgradePricesTable> prices = table ? table : DVR::PriceTable();
    if (!prices) {
        engine::Log::Error("[NTesting]: There is no upgrade price table; the authored prices stay");
        return;
    }
    for (const UpgradePricesTable::Row& row : prices->rows)
        SetUpgradePrice(row.upgradeType, UpgradePricesTable::BuildPrices(row, &DVR::Remote));
    UpgradesProgression::RedrawPrices();
}

void UpgradesNTesting::SetUpgradePrice(UpgradeType type, const std::vector<std::int32_t>& prices) {
    BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(type);
    if (!upgrade || prices.empty()) return;
    upgrade->SetNTestingUpgradesConst(prices);
}

}  // namespace Brightwell::HarborFalcon
