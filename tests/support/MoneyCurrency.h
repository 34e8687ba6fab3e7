#pragma once

// The currencies service with money as its only currency, without a counter panel: for tests of
// what earns and spends money.
#include <memory>

#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesDatabase.h"

namespace test_support {

// The service on a new object "Currencies" of the world, initialised.
inline Brightwell::CurrenciesController* StartMoneyCurrency(engine::World& world) {
    auto db = std::make_shared<Brightwell::CurrenciesDatabase>();
    Brightwell::Currency money;
    money.currencyType = Brightwell::Currency::Type::Money;
    db->currencies = {money};
    auto* currencies = world.CreateGameObject("Currencies")->AddComponent<Brightwell::CurrenciesController>();
    currencies->currenciesDatabase = engine::AssetRef<Brightwell::CurrenciesDatabase>("currencies", db);
    currencies->Initialise(nullptr);
    return currencies;
}

}  // namespace test_support
