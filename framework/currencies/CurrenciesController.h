#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Delegate.h"
#include "framework/currencies/CurrenciesDatabase.h"
#include "framework/currencies/Currency.h"

namespace Brightwell {

class CurrenciesUIController;

// The currencies service: holds the amounts (one save record per currency), changes them,
// marks the save dirty, raises one change event for every listener and keeps the counters
// drawn. One instance in the game scene; everything but Initialise is static.
//
// Amounts are 32-bit: Add and Substract saturate at the integer range instead of wrapping,
// and the difference they report is the change actually made (the argument, unless the
// amount hit the range's end).
class CurrenciesController final : public engine::Component {
public:
    using OnCurrencyAmountChangedCallback =
        Delegate<void(Currency::Type type, std::int32_t amount, std::int32_t difference)>;

    static constexpr std::string_view SAVE_UNIQUE_IDENTIFIER = "currency";
    static std::string_view UniqueSaveName() { return SAVE_UNIQUE_IDENTIFIER; }

    engine::AssetRef<CurrenciesDatabase> currenciesDatabase;

    // Called once by the game controller: makes the pools, binds every currency to its save
    // record (the save system must be initialised) and builds the counters.
    void Initialise(CurrenciesUIController* uiController);

    static bool HasAmount(Currency::Type type, std::int32_t amount);
    static std::int32_t Get(Currency::Type type);
    // Null (logged) for a type missing from the database or before Initialise.
    static Currency* GetCurrency(Currency::Type type);

    static void Set(Currency::Type type, std::int32_t amount, bool redrawCounter = true);
    static void Add(Currency::Type type, std::int32_t amount, bool redrawCounter = true);
    // No lower bound: callers check HasAmount first.
    static void Substract(Currency::Type type, std::int32_t amount, bool redrawCounter = true);

    static inline OnCurrencyAmountChangedCallback OnCurrencyAmountChanged;

    // "currency:" + the type's number.
    static std::string SaveName(Currency::Type type);

    static CurrenciesController* Instance();
    static CurrenciesUIController* UIController();
    // The database's list (empty before Initialise).
    static std::vector<Currency>& Currencies();

    // Tests: forget the instance, the database, the links and the event's subscribers.
    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("currenciesDatabase", currenciesDatabase);
    }

private:
    static Currency* Find(Currency::Type type);
    static void Changed(Currency& currency, std::int32_t difference, bool redrawCounter);
};

}  // namespace Brightwell
