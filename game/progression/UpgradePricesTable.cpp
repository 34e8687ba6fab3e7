/*
 * Turns an authored price row into a dense array indexed by stage. Both builders share one path:
 * the default variant passes a function that hands each built-in price back.
 */
#include "game/progression/UpgradePricesTable.h"

#include "engine/core/Log.h"

namespace Brightwell::HarborFalcon {

std::string UpgradePricesTable::KeyOf(std::string_view variable) {
    return std::string(KEY_PREFIX) + std::string(variable);
}

std::vector<std::int32_t> UpgradePricesTable::BuildPrices(
    const Row& row, const std::function<std::int32_t(const std::string& key, std::int32_t defaultValue)>& value) {
    // Checked before the allocation, because a negative length cast to size_t would ask for a huge
    // array.
    if (row.length < 0 || row.length > MAX_LENGTH) {
        engine::Log::ErrorF("[Perks]: The price row of {} has length {}; it is ignored.",
                            engine::EnumToString(row.upgradeType), row.length);
        return {};
    }
    std::vector<std::int32_t> prices(static_cast<size_t>(row.length), 0);
    for (const PriceEntry& e : row.prices) {
        if (e.index < 0 || e.index >= row.length) {
            engine::Log::ErrorF("[Perks]: The price row of {} lists index {} outside its length {}.",
                                engine::EnumToString(row.upgradeType), e.index, row.length);
            continue;
        }
        // Length 4 with prices 50 at index 1 and 120 at index 3 gives 0, 50, 0, 120. A repeated
        // index keeps its last entry.
        prices[static_cast<size_t>(e.index)] = value ? value(KeyOf(e.variable), e.price) : e.price;
    }
    return prices;
}

std::vector<std::int32_t> UpgradePricesTable::DefaultPrices(const Row& row) {
    return BuildPrices(row, [](const std::string&, std::int32_t d) { return d; });
}

}  // namespace Brightwell::HarborFalcon
