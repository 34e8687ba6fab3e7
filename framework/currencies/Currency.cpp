/*
 * Builds a currency's object pools from its authored templates, and passes amounts between callers
 * and the bound save record.
 */
#include "framework/currencies/Currency.h"

#include "engine/core/Log.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolSettings.h"

namespace Brightwell {

void Currency::Initialise() {
    // Each pool is made only while its pointer is null, so a repeated call keeps the existing pool
    // and its objects.
    if (!pool) {
        if (model) {
            pool = std::make_shared<Pool>(PoolSettings(engine::EnumToString(currencyType), PoolPrefab(model), 1, true));
            pool->Initialize();
        } else {
            engine::Log::WarningF("[Currency Syste]: Currency {} has no model, so it has no pool.",
                                  engine::EnumToString(currencyType));
        }
    }
    // Not every currency lies on the floor (gems don't), so a missing storage item is normal.
    if (!storagePool && storageObject) {
        const PoolPrefab prefab(storageObject);
        storagePool = std::make_shared<Pool>(PoolSettings(prefab.Name(), prefab, 0, true));
        storagePool->Initialize();
    }
}

// Only the record changes here and nobody is notified, so a counter shows the new amount only once
// it is redrawn.
void Currency::SetAmount(std::int32_t value) {
    if (save) save->amount = value;
}

std::string Currency::AmountFormatted() const { return CurrenciesHelper::Format(Amount()); }

}  // namespace Brightwell
