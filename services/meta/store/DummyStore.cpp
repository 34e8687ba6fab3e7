/*
 * Answers store queries from its own product catalog and records purchases as flags in the
 * preferences. A purchase announces its start, asks `CanBuyProduct`, sets the flag unless the
 * product is consumable, and then announces the outcome. Subscription checks also go through the
 * store service's list, which ties the weekly, monthly and yearly ids of one subscription
 * together. For an id not in the catalog, the getters return null, an empty text or 0.
 */
#include "services/meta/store/DummyStore.h"

#include "engine/storage/Prefs.h"
#include "services/meta/store/MetaServices.h"
#include "services/meta/subscriptions/Subscriptions.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

// Finds the subscription a product id belongs to by asking each one in the service's list; the
// first match wins. Null means there is no service or no match. The caller does not own the
// result.
const SubscriptionData* SubscriptionOf(const std::string& productId) {
    MetaStoreService* service = MetaServices::StoreService();
    if (!service) return nullptr;
    for (const auto& subscription : service->Subscriptions()) {
        if (subscription && subscription->IsProductIdForSubscription(productId)) return subscription.Get();
    }
    return nullptr;
}

}  // namespace

void MarkProductPurchased(const std::string& productId) {
    // The key is the prefix followed by the product id; `IsProductPurchased` builds the same key
    // and expects exactly 1.
    engine::Prefs::SetInt(std::string(DummyStore::kPurchasedPrefix) + productId, 1);
}

void DummyStore::Initialise() {
    initialised = true;
    OnInitialised.Raise();
}

void DummyStore::RestorePurchases() { OnProductsRestored.Raise({}); }

const ProductEntry* DummyStore::GetProduct(const std::string& productId) const {
    for (const ProductEntry& entry : productCatalog) {
        if (entry.productId == productId) return &entry;
    }
    return nullptr;
}

bool DummyStore::IsProductPurchased(const std::string& productId) const {
    const ProductEntry* entry = GetProduct(productId);
    // A consumable never counts as purchased, even if a flag exists under its id, so it can be
    // bought again and again.
    if (!entry || entry->type == ProductType::Consumable) return false;
    return engine::Prefs::GetInt(std::string(kPurchasedPrefix) + productId, 0) == 1;
}

bool DummyStore::CanBuyProduct(const std::string& productId) const {
    const ProductEntry* entry = GetProduct(productId);
    if (!entry) return false;
    switch (entry->type) {
        case ProductType::Consumable: return true;
        // A flag set once blocks the product from being bought again.
        case ProductType::NonConsumable: return !IsProductPurchased(productId);
        case ProductType::Subscription: return CanBuySubscription(productId);
    }
    return false;
}

bool DummyStore::CanBuySubscription(const std::string& productId) const {
    const ProductEntry* entry = GetProduct(productId);
    return entry && entry->type == ProductType::Subscription && !IsSubscriptionActive(productId);
}

bool DummyStore::IsSubscriptionActive(const std::string& productId) const {
    const SubscriptionData* subscription = SubscriptionOf(productId);
    if (!subscription) return false;
    // Any one period makes the whole subscription active: with the monthly one bought, the weekly
    // and yearly ids also report active, and `CanBuySubscription` refuses all three.
    return IsProductPurchased(subscription->WeeklySubscriptionId()) ||
           IsProductPurchased(subscription->MonthlySubscriptionId()) ||
           IsProductPurchased(subscription->YearlySubscriptionId());
}

bool DummyStore::AreProductIdsFromSameSubscription(const std::string& first, const std::string& second) const {
    return SubscriptionOf(first) == SubscriptionOf(second);
}

std::string DummyStore::GetProductName(const std::string& productId) const {
    const ProductEntry* entry = GetProduct(productId);
    return entry ? entry->productName : std::string();
}

float DummyStore::GetProductPrice(const std::string& productId) const {
    const ProductEntry* entry = GetProduct(productId);
    return entry ? entry->productPrice : 0.0f;
}

std::string DummyStore::GetProductPriceString(const std::string& productId) const {
    const ProductEntry* entry = GetProduct(productId);
    return entry ? entry->productPriceString : std::string();
}

void DummyStore::PurchaseProduct(const std::string& productId) {
    OnPurchaseInitiatedForProduct.Raise(productId);
    if (!CanBuyProduct(productId)) {
        // A refused purchase still reports that it finished, so a listener that reacted to the
        // start gets its matching end; only the success event is left out.
        OnPurchaseFinishedForProduct.Raise(productId);
        return;
    }
    const ProductEntry* entry = GetProduct(productId);
    // The flag is set before the events below, so their listeners already see the product as
    // purchased.
    if (entry && entry->type != ProductType::Consumable) MarkProductPurchased(productId);
    OnPurchaseFinishedForProduct.Raise(productId);
    OnPurchaseSuccessForProduct.Raise(productId);
}

}  // namespace OrielGames::Internal::MetaSystems
