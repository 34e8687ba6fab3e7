#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/DataAsset.h"
#include "framework/init/IInitialized.h"
#include "framework/store/StoreProduct.h"

namespace Brightwell {

// Every product of the skin store in its authored order, which is the order of the pages, of
// the first-launch defaults and of every query.
class StoreDatabase final : public engine::DataAsset, public IInitialized {
public:
    std::vector<engine::AssetRef<StoreProduct>> products;
    std::int32_t characterSkinPrice = 0;
    std::int32_t environmentSkinPrice = 0;
    std::int32_t coinsForAdsAmount = 0;
    // The product types present, in order of first appearance; rebuilt by Init.
    std::vector<StoreProductType> AllTypesList;

    const std::vector<engine::AssetRef<StoreProduct>>& Products() const { return products; }
    std::int32_t CoinsForAdsAmount() const { return coinsForAdsAmount; }
    std::int32_t GetProductPrice() const { return characterSkinPrice; }

    void Init() override;

    // The ids of every default product, in order; logs an error when there is none.
    std::vector<std::int32_t> DefaultProductIds() const;

    std::vector<StoreProduct*> GetAllProductsByPage(StorePageName page) const;
    std::vector<StoreProduct*> GetProductsByPage(StoreProductType type, StorePageName page) const;
    // Every page name maps to its products of the type (an empty list when it has none).
    std::map<StorePageName, std::vector<StoreProduct*>> GetProductsByPageDictionary(StoreProductType type) const;
    // Indexed by type value: how many page names hold at least one product of that type.
    std::vector<std::int32_t> GetPagesAmountPerProducts() const;

    template <class V>
    void Fields(V& v) {
        v("products", products);
        v("characterSkinPrice", characterSkinPrice);
        v("environmentSkinPrice", environmentSkinPrice);
        v("coinsForAdsAmount", coinsForAdsAmount);
    }
};

}  // namespace Brightwell
