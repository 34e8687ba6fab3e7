/*
 * Defines what each of the game's products hands out when applied. Gem and skin products act on
 * the game's own controllers and ignore the source; currency and ticket packs pass it on to
 * GrantCurrency(), which may use its wallet sender. No product here remembers an earlier grant, so
 * each call to Apply() grants again.
 */
#include "services/meta/store/StoreProducts.h"

#include "engine/core/Log.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/store/StoreController.h"
#include "services/analytics/AnalyticsController.h"

namespace IAPShop {

using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::StoreController;
using Brightwell::HarborFalcon::AnalyticsController;

void GemsProduct::Apply(engine::Component*) {
    engine::Log::InfoF("Purchased gems pack {}", rewardAmount);
    CurrenciesController::Add(Currency::Type::Gems, rewardAmount, true);
    AnalyticsController::OnMoneyPicked(Currency::Type::Gems, static_cast<float>(rewardAmount), analyticsKey, "0");
    AnalyticsController::SendIAPAttributionEvent();
}

void StarterPackProduct::Apply(engine::Component*) {
    engine::Log::Info("Purchased starter pack");
    // Unlocked before it is selected, so the skin is already available when the selection is
    // tried.
    StoreController::UnlockProduct(PIRATE_SKIN_ID);
    StoreController::TryToSelectProduct(PIRATE_SKIN_ID);
    CurrenciesController::Add(Currency::Type::Gems, kGems, true);
    AnalyticsController::OnMoneyPicked(Currency::Type::Gems, static_cast<float>(kGems), "IAPStarterPack", "0");
    AnalyticsController::SendIAPAttributionEvent();
}

void SkinsPackProduct::Apply(engine::Component*) {
    engine::Log::Info("Purchased skins pack");
    for (std::int32_t id : SKINS_IDS) StoreController::UnlockProduct(id);
    // Runs after the whole loop, when the skin to be worn has been unlocked with the others.
    StoreController::TryToSelectProduct(SELECT_SKIN_ID);
    AnalyticsController::SendIAPAttributionEvent();
}

void CurrencyPackStoreProduct::Apply(engine::Component* source) {
    OrielGames::Internal::MetaSystems::GrantCurrency(packCurrency.Get(), amount, source);
}

void RewardTicketsStoreProduct::Apply(engine::Component* source) {
    OrielGames::Internal::MetaSystems::GrantCurrency(tickets.Get(), amount, source);
}

// Only hands out the pack; the cost is not taken here.
void CurrencyPackCurrencyProduct::Apply(engine::Component* source) {
    OrielGames::Internal::MetaSystems::GrantCurrency(packCurrency.Get(), amount, source);
}

}  // namespace IAPShop
