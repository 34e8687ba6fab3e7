#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/progression/UpgradeType.h"
#include "services/remote/INTestingObject.h"

namespace Brightwell::HarborFalcon {

class UpgradePricesTable;

// The remote upgrade prices: once the remote variables are in, every row of the upgrade price
// table (world 1, then world 2) becomes a price array of the remote values, or their defaults,
// 0 at the indices the row does not list, and is applied to its upgrade; then the purchase
// zones redraw their prices. It runs once: newer remote values later in the run are not
// applied. The overridden prices are not saved.
class UpgradesNTesting final : public INTestingObject {
public:
    // The table is DVR's (the authored one) unless one is given.
    explicit UpgradesNTesting(std::shared_ptr<const UpgradePricesTable> table = nullptr);

    void OnNTestingVariablesLoaded() override;
    std::string_view Name() const override { return "UpgradesNTesting"; }

    // Stage i of the registered upgrade of that type takes prices[i] where both exist. An
    // unregistered type or an empty array does nothing.
    static void SetUpgradePrice(UpgradeType type, const std::vector<std::int32_t>& prices);

    bool IsLoaded() const { return isLoaded; }

private:
    std::shared_ptr<const UpgradePricesTable> table;
    bool isLoaded = false;
};

}  // namespace Brightwell::HarborFalcon
