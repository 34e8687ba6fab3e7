#pragma once

#include <string>
#include <vector>

#include "framework/core/Event.h"

namespace OrielGames::Internal::MetaSystems {

// What the meta store asks of a store: its catalogue's names and prices, what has been bought,
// and purchases with their events. Identifiers compare by exact string equality.
class IStoreImplementation {
public:
    using ProductEvent = Brightwell::Event<const std::string&>;

    virtual ~IStoreImplementation() = default;

    virtual void Initialise() = 0;
    Brightwell::Event<> OnInitialised;
    ProductEvent OnPurchaseSuccessForProduct;
    ProductEvent OnPurchaseInitiatedForProduct;
    ProductEvent OnPurchaseFinishedForProduct;
    Brightwell::Event<const std::vector<std::string>&> OnProductsRestored;

    virtual void RestorePurchases() = 0;
    virtual bool IsInitialised() const = 0;
    virtual void PurchaseProduct(const std::string& productId) = 0;
    virtual bool CanBuyProduct(const std::string& productId) const = 0;
    virtual bool IsProductPurchased(const std::string& productId) const = 0;
    virtual bool CanBuySubscription(const std::string& productId) const = 0;
    virtual std::string GetProductName(const std::string& productId) const = 0;
    virtual float GetProductPrice(const std::string& productId) const = 0;
    virtual std::string GetProductPriceString(const std::string& productId) const = 0;
    virtual bool IsSubscriptionActive(const std::string& productId) const = 0;
};

}  // namespace OrielGames::Internal::MetaSystems
