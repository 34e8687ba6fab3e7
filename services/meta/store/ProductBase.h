#pragma once

#include <cstdint>
#include <string>

#include "bridge/ad/ADNAME.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "services/meta/store/CurrencyData.h"

namespace OrielGames::Internal::MetaSystems {

// Anything the meta store hands out. In this edition every product is obtained by watching its
// number of rewarded videos (maxAd; below 2 means one) at its advert position.
class ProductBase : public engine::DataAsset {
public:
    std::string displayName;
    std::string icon;  // sprite name
    std::int32_t maxAd = 1;
    KPTOOL::ADNAME adName = KPTOOL::ADNAME::shop_mfzs;

    const std::string& DisplayName() const { return displayName; }
    const std::string& Icon() const { return icon; }
    std::int32_t MaxAd() const { return maxAd; }
    KPTOOL::ADNAME AdName() const { return adName; }

    // Grants the product. `source` is the button that obtained it, or null (a restore).
    virtual void Apply(engine::Component* source) = 0;

    template <class V>
    void BaseFields(V& v) {
        v("displayName", displayName);
        v("icon", icon);
        v("maxAd", maxAd);
        v("adName", adName);
    }
};

// A product of the store's catalogue, known there by its identifier.
class StoreProductData : public ProductBase {
public:
    std::string productId;

    const std::string& ProductId() const { return productId; }

    // Videos watched towards it, kept in the stored preferences ("LOCAL" + identifier).
    std::int32_t LocaAd() const;
    void SetLocaAd(std::int32_t count) const;

    // Answered by the store in use; false, "" and 0 without one.
    bool IsPurchased() const;
    bool CanBeBought() const { return true; }
    std::string ProductName() const;
    std::string ProductPriceString() const;
    float ProductPrice() const;

    template <class V>
    void StoreFields(V& v) {
        BaseFields(v);
        v("productId", productId);
    }

private:
    mutable std::int32_t localAd = 0;
};

// A product paid with a meta currency.
class CurrencyProductData : public ProductBase {
public:
    engine::AssetRef<CurrencyData> currency;
    std::int32_t cost = 0;

    CurrencyData* Currency() const { return currency.Get(); }
    std::int32_t Cost() const { return cost; }

    template <class V>
    void CurrencyFields(V& v) {
        BaseFields(v);
        v("currency", currency);
        v("cost", cost);
    }
};

// A product that is one rewarded video of a placement.
class RewardVideoProductData final : public ProductBase {
public:
    std::string placementId;
    const std::string& PlacementId() const { return placementId; }
    void Apply(engine::Component*) override {}

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("placementId", placementId);
    }
};

// Adds `amount` of `currency`: through the source's wallet sender when the source carries one
// (the value lands with the flying icons), else at once.
void GrantCurrency(const CurrencyData* currency, std::int32_t amount, engine::Component* source);

}  // namespace OrielGames::Internal::MetaSystems
