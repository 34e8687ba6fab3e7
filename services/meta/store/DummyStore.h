#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "services/meta/store/IStoreImplementation.h"

namespace OrielGames::Internal::MetaSystems {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductEntry {
    std::string productId;
    std::string productName;
    std::string productPriceString;
    float productPrice = 0;
    ProductType type = ProductType::Consumable;

    template <class V>
    void Fields(V& v) {
        v("productId", productId);
        v("productName", productName);
        v("productPriceString", productPriceString);
        v("productPrice", productPrice);
        v("type", type);
    }
};

// The local store: an authored catalogue and purchased flags in the stored preferences
// ("DummyStore_Product_Purchased_" + identifier). Nothing is paid and nothing expires.
class DummyStore final : public engine::Component, public IStoreImplementation {
public:
    static constexpr const char* kPurchasedPrefix = "DummyStore_Product_Purchased_";

    std::vector<ProductEntry> productCatalog;

    void Initialise() override;
    void RestorePurchases() override;
    bool IsInitialised() const override { return initialised; }
    void PurchaseProduct(const std::string& productId) override;
    bool CanBuyProduct(const std::string& productId) const override;
    bool IsProductPurchased(const std::string& productId) const override;
    bool CanBuySubscription(const std::string& productId) const override;
    std::string GetProductName(const std::string& productId) const override;
    float GetProductPrice(const std::string& productId) const override;
    std::string GetProductPriceString(const std::string& productId) const override;
    bool IsSubscriptionActive(const std::string& productId) const override;

    const ProductEntry* GetProduct(const std::string& productId) const;
    // Two identifiers of no subscription count as the same one.
    bool AreProductIdsFromSameSubscription(const std::string& first, const std::string& second) const;

    // Every local store of the run shares one initialised flag.
    static void ResetState() { initialised = false; }

    template <class V>
    void Fields(V& v) {
        v("productCatalog", productCatalog);
    }

private:
    static inline bool initialised = false;
};

// The one-time purchase record of an identifier, written straight to the stored preferences.
void MarkProductPurchased(const std::string& productId);

}  // namespace OrielGames::Internal::MetaSystems

ENGINE_ENUM_NAMES(OrielGames::Internal::MetaSystems::ProductType,
                  {OrielGames::Internal::MetaSystems::ProductType::Consumable, "Consumable"},
                  {OrielGames::Internal::MetaSystems::ProductType::NonConsumable, "NonConsumable"},
                  {OrielGames::Internal::MetaSystems::ProductType::Subscription, "Subscription"})
