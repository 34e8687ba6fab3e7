#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"

namespace Brightwell {

// One store product; kept for the purchase module, which this edition does not have.
struct IAPItem {
    std::string id;
    int32_t productKeyType = 0;
    int32_t productType = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("productKeyType", productKeyType);
        v("productType", productType);
    }
};

class IAPSettings final : public engine::DataAsset {
public:
    std::vector<IAPItem> storeItems;

    template <class V>
    void Fields(V& v) {
        v("storeItems", storeItems);
    }
};

}  // namespace Brightwell
