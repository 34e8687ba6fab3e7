#pragma once

#include <vector>

#include "engine/reflect/DataAsset.h"
#include "framework/currencies/Currency.h"

namespace Brightwell {

// The authored list of the game's currencies.
class CurrenciesDatabase final : public engine::DataAsset {
public:
    std::vector<Currency> currencies;

    std::vector<Currency>& Currencies() { return currencies; }

    // Makes every currency's pools, in list order.
    void Initialise();

    template <class V>
    void Fields(V& v) {
        v("currencies", currencies);
    }
};

}  // namespace Brightwell
