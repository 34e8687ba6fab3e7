#pragma once

// The currencies service with money as its only currency, without a counter panel: for tests of
// what earns and spends money.
#include <memory>

#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesDatabase.h"
#include "framework/pool/Pool.h"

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

// As StartMoneyCurrency, with a pool of flying coins (inactive objects named "Money").
inline Brightwell::CurrenciesController* StartMoneyCurrencyWithModel(engine::World& world) {
    Brightwell::CurrenciesController* currencies = StartMoneyCurrency(world);
    engine::GameObject* coin = world.CreateGameObject("Money");
    coin->SetActive(false);
    auto pool =
        std::make_shared<Brightwell::Pool>(Brightwell::PoolSettings("Money", Brightwell::PoolPrefab(coin), 0, true));
    pool->Initialize();
    Brightwell::CurrenciesController::GetCurrency(Brightwell::Currency::Type::Money)->pool = pool;
    return currencies;
}

}  // namespace test_support
