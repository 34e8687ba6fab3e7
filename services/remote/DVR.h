#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brightwell::HarborFalcon {

class UpgradePricesTable;

// The remote integer variables: each has a name, a key ("I_" + the name) and a built-in
// default, and reads as the remote configuration's value for the key, or the default while
// it has none. There are 78: the two interstitial delays here, and the upgrade-stage prices
// with four spare variables, whose names and defaults are the upgrade price table's
// (data/upgrades/UpgradePrices.json), so the authored prices and the remote defaults are one
// set of numbers.
class DVR {
public:
    static constexpr const char* kPriceTablePath = "upgrades/UpgradePrices.json";
    static constexpr std::int32_t kDefaultFirstInterstitial = 120;
    static constexpr std::int32_t kDefaultInterstitialTimer = 120;

    struct Variable {
        std::string name;
        std::string key;
        std::int32_t defaultValue = 0;
    };

    // Seconds to the first interstitial ("I_FIRST_IS") and between interstitials ("I_IS_TIMER").
    static std::int32_t FIRST_IS();
    static std::int32_t IS_TIMER();

    // The variable of that name (case-sensitive); 0 with an error logged for an unknown one.
    static std::int32_t Get(std::string_view name);
    // The value of a key with a default, as the remote configuration answers it.
    static std::int32_t Remote(const std::string& key, std::int32_t defaultValue);

    // Every variable in registry order: the interstitial delays, then the price table's
    // variables row by row, then its spare ones. Empty of prices when the table is missing.
    static std::vector<Variable> All();

    // The price table the variables come from: the one set here, else the authored file,
    // loaded on first use (null, logged, when it cannot be loaded).
    static std::shared_ptr<const UpgradePricesTable> PriceTable();
    static void SetPriceTable(std::shared_ptr<const UpgradePricesTable> table);
    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
