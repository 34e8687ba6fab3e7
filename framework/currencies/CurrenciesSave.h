#pragma once

#include <vector>

#include "framework/currencies/Currency.h"
#include "framework/save/ISaveObject.h"

namespace Brightwell {

// All amounts in one record. Kept for files that may hold it; the currencies are saved one
// record each (Currency::Save), so nothing registers or uses this one.
class CurrenciesSave : public ISaveObject {
public:
    std::vector<Currency::Save> currenciesSaves;
    std::vector<Currency::Save> CurrenciesSaves;

    void Init() { CurrenciesSaves = currenciesSaves; }
    void Flush() override { currenciesSaves = CurrenciesSaves; }

    template <class V>
    void Fields(V& v) {
        v("currenciesSaves", currenciesSaves);
    }
};

}  // namespace Brightwell
