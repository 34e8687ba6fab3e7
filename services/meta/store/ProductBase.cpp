/*
 * Links a product to its stored video count and to the store in use, looked up anew for each
 * question, and routes currency grants either through a wallet sender or straight to the currency.
 */
#include "services/meta/store/ProductBase.h"

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "services/meta/store/MetaServices.h"
#include "services/meta/wallet/WalletManager.h"

namespace OrielGames::Internal::MetaSystems {

std::int32_t StoreProductData::LocaAd() const {
    // Storage is read on each call and 0 stands for no entry, so products sharing an identifier
    // share one count; `localAd` merely mirrors the last value.
    localAd = engine::Prefs::GetInt("LOCAL" + productId, 0);
    return localAd;
}

void StoreProductData::SetLocaAd(std::int32_t count) const {
    localAd = count;
    engine::Prefs::SetInt("LOCAL" + productId, count);
}

bool StoreProductData::IsPurchased() const {
    IStoreImplementation* store = MetaServices::Store();
    return store && store->IsProductPurchased(productId);
}

std::string StoreProductData::ProductName() const {
    IStoreImplementation* store = MetaServices::Store();
    return store ? store->GetProductName(productId) : std::string();
}

std::string StoreProductData::ProductPriceString() const {
    IStoreImplementation* store = MetaServices::Store();
    return store ? store->GetProductPriceString(productId) : std::string();
}

float StoreProductData::ProductPrice() const {
    IStoreImplementation* store = MetaServices::Store();
    return store ? store->GetProductPrice(productId) : 0.0f;
}

void GrantCurrency(const CurrencyData* currency, std::int32_t amount, engine::Component* source) {
    if (!currency) return;
    // Only the source's own object is searched for a sender. A restore passes null and so takes
    // the direct Add() below.
    UISendToWallet* sender = source ? source->GetGameObject()->GetComponent<UISendToWallet>() : nullptr;
    if (sender) {
        sender->Send(currency, amount, nullptr);
    } else {
        currency->Add(amount);
    }
}

}  // namespace OrielGames::Internal::MetaSystems
